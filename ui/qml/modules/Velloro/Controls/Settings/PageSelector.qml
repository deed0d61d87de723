import QtQuick 2.15
import QtQuick.Window 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The active page's icon and title; a click opens a fresh list of the pages below it (read anew each time).
// Return, Enter and Space choose the current row, Escape closes, Up and Down move.
Rectangle {
    id: selector
    objectName: "settingsPageSelector"

    property var model: null
    readonly property var page: model ? model.activePage : null
    property var popup: null

    signal activated(int type)

    color: mouse.containsMouse ? dornStyle.settingsMenuHoverBackground : dornStyle.settingsMenuHeaderBackground
    border.width: activeFocus ? 1 : 0
    border.color: dornStyle.settingsFocusIndicator
    activeFocusOnTab: true

    function open() {
        if (popup)
            popup.destroy()
        var root = selector.Window.contentItem
        if (!root || !model)
            return
        var below = selector.mapToItem(root, 0, selector.height)
        popup = popupComponent.createObject(root, { "listX": below.x, "listY": below.y,
                                                    "listWidth": selector.width })
    }

    Keys.onReturnPressed: open()
    Keys.onEnterPressed: open()
    Keys.onSpacePressed: open()

    Image {
        id: icon
        objectName: "settingsPageSelectorIcon"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        sourceSize: Qt.size(20, 20)
        source: selector.page ? selector.page.iconBase + "_normal.png" : ""
    }
    Velloro.TextLabel {
        objectName: "settingsPageSelectorTitle"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: 13
        color: dornStyle.settingsMenuHeaderText
        text: selector.page ? selector.page.title : ""
    }
    Velloro.TextLabel {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 10
        color: dornStyle.settingsMenuHeaderText
        text: "\u25BC"
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: selector.open()
    }

    Component {
        id: popupComponent

        // Covers the window: a click outside the list closes it.
        MouseArea {
            id: popup
            objectName: "settingsPagePopup"
            property real listX: 0
            property real listY: 0
            property real listWidth: 0

            anchors.fill: parent
            z: 1000
            onClicked: popup.destroy()

            function choose(index) {
                var type = selector.model.data(selector.model.index(index, 0), 2)
                popup.destroy()
                selector.forceActiveFocus()
                selector.activated(type)
            }

            Rectangle {
                x: popup.listX
                y: popup.listY
                width: popup.listWidth
                height: Math.min(list.count, 10) * 30 + 2
                color: dornStyle.settingsMenuBackground
                border.width: 1
                border.color: dornStyle.settingsMenuBackgroundStroke

                ListView {
                    id: list
                    objectName: "settingsPageList"
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    focus: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: selector.model
                    currentIndex: 0
                    Component.onCompleted: forceActiveFocus()

                    Keys.onReturnPressed: popup.choose(currentIndex)
                    Keys.onEnterPressed: popup.choose(currentIndex)
                    Keys.onSpacePressed: popup.choose(currentIndex)
                    Keys.onEscapePressed: {
                        popup.destroy()
                        selector.forceActiveFocus()
                    }

                    delegate: Rectangle {
                        objectName: "settingsPageRow"
                        width: list.width
                        height: 30
                        color: ListView.isCurrentItem || rowMouse.containsMouse ? dornStyle.settingsMenuHoverBackground
                                                                                 : "transparent"
                        Image {
                            id: rowIcon
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            sourceSize: Qt.size(20, 20)
                            source: model.iconBase + (model.active ? "_list_active.png" : "_list_normal.png")
                        }
                        Velloro.TextLabel {
                            anchors.left: rowIcon.right
                            anchors.leftMargin: 8
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: model.active ? dornStyle.settingsMenuActiveText : dornStyle.settingsMenuText
                            text: model.title
                        }
                        MouseArea {
                            id: rowMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: popup.choose(index)
                        }
                    }
                }
            }
        }
    }
}
