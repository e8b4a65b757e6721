import QtQuick

// Signed in, no conversation in progress.
RoomSceneFrame {}
