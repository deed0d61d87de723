import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// The search field above the views: typing searches the contacts and the directories (the window waits for a
// second of quiet; an emptied field shows all contacts at once), Enter calls what was typed or the selected
// contact, Escape empties the field, Up and Down move through the list.
Rectangle {
    id: bar

    function clear() {
        field.text = ""
    }
    function focusField() {
        field.forceActiveFocus()
    }

    implicitHeight: 34
    color: dornStyle.lightBackground

    ControlStyles { id: controlStyles }

    Velloro.TextField {
        id: field
        objectName: "searchField"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 24
        style: controlStyles.textFieldStyle
        actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
        placeholderText: qsTr("Search or dial") + rootWindow.languageChangeProperty
        onTextChanged: rootWindow.searchTextChanged(text)
        Keys.onReturnPressed: rootWindow.triggerDefaultAction(text, true)
        Keys.onEnterPressed: rootWindow.triggerDefaultAction(text, true)
        Keys.onEscapePressed: field.text = ""
    }

    Velloro.TextFieldClearButton {
        objectName: "searchClearButton"
        anchors.right: field.right
        anchors.rightMargin: 6
        anchors.verticalCenter: field.verticalCenter
        visible: field.text.length > 0
        onClicked: field.text = ""
    }
}
