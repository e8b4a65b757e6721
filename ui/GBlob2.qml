import QtQuick

// gblob2 (gmove2): 18 s; at half time 5 % left, 4 % up, ×1.1.
Drift {
    duration: 18000
    dx: -0.05
    dy: -0.04
    scaleTo: 1.1
}
