import QtQuick

// A picture with rounded corners, each its own, filling the item: cropped to it
// (Image.PreserveAspectCrop, centred) or stretched. One shared shader cuts the corners and the
// crop, so a screen of photos costs no layer and no mask texture.
Item {
    id: root

    property alias source: picture.source
    property alias sourceSize: picture.sourceSize
    property alias asynchronous: picture.asynchronous
    property alias mipmap: picture.mipmap
    readonly property alias status: picture.status
    /** Image.PreserveAspectCrop or Image.Stretch. */
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomRightRadius: radius
    property real bottomLeftRadius: radius

    implicitWidth: picture.implicitWidth
    implicitHeight: picture.implicitHeight

    Image {
        id: picture
        // Drawn by the shader below, from this image's texture.
        visible: false
        smooth: true
    }

    ShaderEffect {
        anchors.fill: parent
        visible: picture.status === Image.Ready && width > 0 && height > 0
        readonly property Image source: picture
        readonly property size size: Qt.size(width, height)
        readonly property vector4d radii: {
            const most = Math.min(width, height) / 2;
            return Qt.vector4d(Math.min(root.topLeftRadius, most), Math.min(root.topRightRadius, most),
                               Math.min(root.bottomRightRadius, most), Math.min(root.bottomLeftRadius, most));
        }
        readonly property vector4d crop: {
            const picture = Qt.size(root.implicitWidth, root.implicitHeight);
            if (root.fillMode !== Image.PreserveAspectCrop || picture.width <= 0 || picture.height <= 0
                    || width <= 0 || height <= 0)
                return Qt.vector4d(0, 0, 1, 1);
            // The shown share of the picture's width and height: all of one, the middle of the other.
            const across = Math.min(1, (width / height) / (picture.width / picture.height));
            const down = Math.min(1, (height / width) / (picture.height / picture.width));
            return Qt.vector4d((1 - across) / 2, (1 - down) / 2, across, down);
        }
        fragmentShader: "qrc:/Kovena/Ui/shaders/roundedpicture.frag.qsb"
    }
}
