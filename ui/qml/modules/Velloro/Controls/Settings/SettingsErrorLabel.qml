import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The error text of a settings item, with a "Reset" link under it when the item offers one. Takes no space while
// the item has no error.
Column {
    id: errorLabel
    objectName: "settingsErrorLabel"

    property var item: null
    readonly property string text: item ? item.errorText : ""

    visible: text.length > 0
    spacing: 2

    Velloro.TextLabel {
        objectName: "settingsErrorText"
        width: errorLabel.width
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: dornStyle.settingsErrorText
        text: errorLabel.text
    }

    Velloro.TextLabel {
        id: resetLink
        objectName: "settingsErrorResetLink"
        visible: errorLabel.item !== null && errorLabel.item.useErrorResetLink
        font.pixelSize: 11
        font.underline: true
        color: dornStyle.settingsListOptions
        text: qsTr("Reset") + rootWindow.languageChangeProperty
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: errorLabel.item.errorResetLinkClicked()
        }
    }
}
