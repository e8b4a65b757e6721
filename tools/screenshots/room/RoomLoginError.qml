import QtQuick

// The service could not be reached when the room opened: the message above the sign-in form.
RoomSceneFrame {}
