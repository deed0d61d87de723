import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The item's description as an underlined link; a click (or Return while focused) reaches the item.
FocusScope {
    id: control
    objectName: "settingsLink"

    readonly property int settingsTextId: modelData.textId

    implicitHeight: link.implicitHeight + 6
    enabled: modelData.enabled

    Rectangle {
        anchors.fill: link
        anchors.margins: -2
        color: "transparent"
        radius: 2
        border.width: focusItem.activeFocus ? 1 : 0
        border.color: dornStyle.settingsFocusIndicator
    }

    Velloro.TextLabel {
        id: link
        objectName: "settingsLinkText"
        x: 3
        y: 3
        width: Math.min(implicitWidth, control.width - 6)
        elide: Text.ElideRight
        font.pixelSize: modelData.textId === SettingsItemTextId.HighlightCallServicesLinkText ? 11 : 10
        font.underline: true
        color: dornStyle.settingsListOptions
        text: modelData.description
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                focusItem.forceActiveFocus()
                modelData.clicked()
            }
        }
    }

    Item {
        id: focusItem
        objectName: "settingsLinkFocus"
        focus: true
        activeFocusOnTab: true
        Keys.onReturnPressed: modelData.clicked()
        Keys.onEnterPressed: modelData.clicked()
        Keys.onSpacePressed: modelData.clicked()
    }

    Connections {
        target: modelData
        function onActivated() { focusItem.forceActiveFocus() }
    }
}
