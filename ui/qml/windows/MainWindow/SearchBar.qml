import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// The search field above the views: typing searches the contacts and the directories (the window waits for a
// second of quiet; an emptied field shows all contacts at once), Enter calls what was typed or the selected
// contact, Escape empties the field, Up and Down (Back-Tab and Tab) move the selection through the list of the view.
Rectangle {
    id: bar

    // The view below the field ("contactsView", "historyView", ...): its list takes the moves.
    property string view: "contactsView"

    // Moves the selection of the view's list; false when the view has no list that takes it.
    function moveSelection(up) {
        if (view === "contactsView" || view === "directoryView")
            rootWindow.moveSelection(up, true, false)
        else if (view === "historyView")
            rootWindow.moveSelection(up, false, true)
        else
            return false
        return true
    }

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
        Keys.onUpPressed: event.accepted = bar.moveSelection(true)
        Keys.onDownPressed: event.accepted = bar.moveSelection(false)
        Keys.onBacktabPressed: event.accepted = bar.moveSelection(true)
        Keys.onTabPressed: event.accepted = bar.moveSelection(false)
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
