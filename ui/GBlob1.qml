import QtQuick

// gblob1 (gmove1): 14 s; at half time 6 % right, 4 % down, ×1.12.
Drift {
    duration: 14000
    dx: 0.06
    dy: 0.04
    scaleTo: 1.12
}
