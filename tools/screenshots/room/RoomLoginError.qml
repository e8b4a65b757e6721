import QtQuick

// The service refused the token when the room opened: its message above the sign-in form.
RoomSceneFrame {}
