import QtQuick

// A build without the panel service address.
RoomSceneFrame {}
