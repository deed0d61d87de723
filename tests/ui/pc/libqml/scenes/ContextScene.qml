import QtQuick 2.15

// A scene that reads every name a window offers its scene, and writes the writable ones.
Rectangle {
    id: root
    width: 320
    height: 200
    color: dornStyle ? "#eef2f6" : "#ffffff"
    focus: true

    property string greeting: probe.evaluated(qsTr("Hello") + languageChangeProperty)
    readonly property bool fullScreenSeen: isFullscreen
    readonly property bool onTopSeen: alwaysOnTop

    function contract() {
        return {
            "rootWindow": rootWindow,
            "rootView": rootView,
            "rootObject": rootObject,
            "dornStyle": dornStyle,
            "qmlHelper": qmlHelper,
            "textFieldActionsHandler": textFieldActionsHandler,
            "alwaysOnTop": alwaysOnTop,
            "isFullscreen": isFullscreen,
            "altPressed": altPressed,
            "windowTitle2": windowTitle2,
            "languageChangeProperty": languageChangeProperty
        }
    }
    function pressAlt(pressed) { rootWindow.altPressed = pressed }
    function retitle(title) { rootWindow.windowTitle2 = title }
    function keepOnTop(onTop) { rootWindow.alwaysOnTop = onTop }
    function popUp(menu, x, y, deleteOnClose) { rootWindow.openMenu(menu, Qt.point(x, y), deleteOnClose) }

    Keys.onPressed: function(event) { probe.note("scene:" + event.key) }

    Column {
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.greeting + ", " + windowTitle2
            font.pixelSize: 20
            color: "#1d3557"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "on top: " + alwaysOnTop + "   full screen: " + isFullscreen + "   Alt: " + altPressed
            font.pixelSize: 13
            color: "#457b9d"
        }
    }
}
