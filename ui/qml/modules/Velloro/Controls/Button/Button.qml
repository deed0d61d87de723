import QtQuick 2.3
import "../Text"
import "../Indicators"

// A button drawn from a set of pictures: <image_base>_normal, _hover and, with useActive, _active and
// _active_hover (each .<extension>). Missing pictures fall back: hover to normal, active-hover to active. A disabled
// button still reports the mouse entering, leaving and moving, but no clicks or presses.
Rectangle {
    id: button

    property string image_base: ""
    property string extension: "png"
    property color activeColor: dornStyle.activeBackground
    property color hoverColor: dornStyle.hoverBackground
    property color borderColor: dornStyle.blackText
    property real activeOpacity: 1.0
    property real hoverOpacity: 1.0
    property real disabledOpacity: 0.4
    property int borderWidth: 0
    readonly property int realWidth: normalImage.sourceSize.width
    readonly property int realHeight: normalImage.sourceSize.height
    property bool useSourceSize: false
    property real sourceWidth: implicitWidth
    property real sourceHeight: implicitHeight
    property bool acceptRightClick: false
    property int acceptedButtons: acceptRightClick ? (Qt.LeftButton | Qt.RightButton) : Qt.LeftButton
    property bool mouseHoverEnabled: true
    property bool showActiveIndicator: false
    property bool activeIndicatorVisible: false
    property bool useHoverState: true
    property bool useHoverImage: true
    property bool buttonControlsActive: true
    property bool clicking: enabled && mouseArea.pressed
    property bool hover: false
    property bool active: false
    // The button's own switch: unlike an item's, it leaves the mouse area working for hover reports.
    property bool enabled: true
    property bool clickedActive: false
    property bool activable: false
    property bool useActive: false
    property bool useHoverBackground: false
    property bool useActiveBackground: true
    property int activeBgLeftMargin: 0
    property int activeBgTopMargin: 0
    property real posX: 0
    property real posY: 0
    property alias label: labelItem

    // The picture shown now (empty when none): normal, hover, active or active-hover.
    readonly property string shownImage: activeHoverImage.shown ? activeHoverImage.source.toString()
                                        : activeImage.shown ? activeImage.source.toString()
                                        : hoverImage.shown ? hoverImage.source.toString()
                                        : normalImage.shown ? normalImage.source.toString() : ""

    signal clicked(var mouse)
    signal doubleClicked(var mouse)
    signal entered
    signal exited
    signal positionChanged
    signal pressed(variant mouse)
    signal pressAndHold(variant mouse)
    signal released

    readonly property bool __activeState: clicking || active || clickedActive
    readonly property string __normalPath: __existing(__picture("normal"))
    readonly property string __hoverPath: useHoverImage ? (__existing(__picture("hover")) || __normalPath) : __normalPath
    readonly property string __activePath: useActive ? __existing(__picture("active")) : ""
    readonly property string __activeHoverPath: useActive ? (__existing(__picture("active_hover")) || __activePath) : ""

    function __picture(state) {
        return image_base === "" ? "" : image_base + "_" + state + "." + extension
    }
    function __existing(path) {
        return path !== "" && qmlHelper.checkResource(path) ? path : ""
    }
    function __parentChain() {
        var first = button.objectName !== "" ? button.objectName : button.toString()
        var last = button
        while (last.parent)
            last = last.parent
        if (last === button)
            return first
        return first + " -> " + (last.objectName !== "" ? last.objectName : last.toString())
    }

    color: dornStyle.transparentBackground
    border.color: borderColor
    border.width: borderWidth
    activeFocusOnTab: true
    implicitWidth: realWidth
    implicitHeight: realHeight

    onEnabledChanged: {
        if (!enabled)
            hover = false
    }
    onActiveChanged: {
        clickedActive = active
        activeIndicatorVisible = showActiveIndicator && active
    }

    Rectangle {
        id: background
        readonly property bool hoverOnly: useHoverBackground && hover && !clicking && !active && !clickedActive
        anchors.fill: parent
        anchors.leftMargin: activeBgLeftMargin
        anchors.topMargin: activeBgTopMargin
        radius: button.radius
        visible: (useActiveBackground && __activeState) || (useHoverBackground && hover)
        color: hoverOnly ? hoverColor : activeColor
        opacity: hoverOnly ? hoverOpacity : activeOpacity
    }

    Image {
        id: normalImage
        readonly property bool shown: source != "" && !hover && !activeImage.shown
        anchors.centerIn: parent
        width: useSourceSize ? sourceWidth : button.width
        height: useSourceSize ? sourceHeight : button.height
        source: __normalPath
        opacity: shown ? (button.enabled ? 1.0 : disabledOpacity) : 0.0
        visible: opacity > 0
    }
    Image {
        id: hoverImage
        readonly property bool shown: source != "" && hover && button.enabled && !activeHoverImage.shown
        anchors.centerIn: parent
        width: useSourceSize ? sourceWidth : button.width
        height: useSourceSize ? sourceHeight : button.height
        source: __hoverPath
        opacity: shown ? 1.0 : 0.0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuart } }
    }
    Image {
        id: activeImage
        readonly property bool shown: source != "" && useActive && !hover && __activeState
        anchors.centerIn: parent
        width: useSourceSize ? sourceWidth : button.width
        height: useSourceSize ? sourceHeight : button.height
        source: __activePath
        opacity: shown ? 1.0 : 0.0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuart } }
    }
    Image {
        id: activeHoverImage
        readonly property bool shown: source != "" && useActive && hover && button.enabled && __activeState
        anchors.centerIn: parent
        width: useSourceSize ? sourceWidth : button.width
        height: useSourceSize ? sourceHeight : button.height
        source: __activeHoverPath
        opacity: shown ? 1.0 : 0.0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuart } }
    }

    TextLabel {
        id: labelItem
        anchors.centerIn: parent
    }

    ActiveIndicator {
        id: indicator
        visible: activeIndicatorVisible
    }

    MouseArea {
        id: mouseArea
        objectName: "buttonMouseArea"
        anchors.fill: parent
        hoverEnabled: mouseHoverEnabled
        acceptedButtons: button.acceptedButtons

        onEntered: {
            button.hover = button.enabled && containsMouse && useHoverState
            button.entered()
        }
        onExited: {
            button.hover = false
            button.exited()
        }
        onPositionChanged: {
            button.posX = mouse.x
            button.posY = mouse.y
            button.positionChanged()
        }
        onPressed: {
            if (showActiveIndicator)
                activeIndicatorVisible = true
            if (button.enabled)
                button.pressed(mouse)
        }
        onReleased: {
            activeIndicatorVisible = showActiveIndicator && active
            if (button.enabled)
                button.released()
        }
        onPressAndHold: {
            if (button.enabled)
                button.pressAndHold(mouse)
        }
        onDoubleClicked: {
            if (button.enabled)
                button.doubleClicked(mouse)
        }
        onClicked: {
            console.log("Action triggered. Button type: " + image_base)
            console.log("Action triggered from " + __parentChain())
            if (!button.enabled)
                return
            if (activable) {
                clickedActive = !clickedActive
                if (buttonControlsActive)
                    active = clickedActive
            }
            button.clicked(mouse)
        }
    }
}
