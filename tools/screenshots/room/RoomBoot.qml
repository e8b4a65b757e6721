import QtQuick

// The room waiting for the service's first answer.
RoomSceneFrame {}
