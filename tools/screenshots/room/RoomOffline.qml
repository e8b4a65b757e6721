import QtQuick

// The service could not be reached when the room opened: what failed, and a retry.
RoomSceneFrame {}
