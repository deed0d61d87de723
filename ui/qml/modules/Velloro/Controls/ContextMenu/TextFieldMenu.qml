import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls
import Velloro.Styles 2.0 as Styles

// The edit menu of a text control: Cut, Copy, Paste, Select All, each possible only when it can do something.
// Its texts follow the window's language changes.
Controls.Menu {
    id: menu

    // The library's look, made once for every menu.
    style: Styles.LibraryStyles.menu
    __usingDefaultStyle: true

    property Item control: null
    property bool handlingPaste: false

    readonly property bool __hasSelection: control !== null && control.selectedText !== undefined
                                          && control.selectedText.length > 0
    readonly property bool __password: control !== null && control.echoMode === TextInput.Password
    readonly property bool __withShortcuts: control === null || control.shortcutDisabled !== true

    Controls.MenuItem {
        objectName: "cutItem"
        text: qsTr("Cut") + rootWindow.languageChangeProperty
        shortcut: menu.__withShortcuts ? StandardKey.Cut : ""
        enabled: menu.__hasSelection && !menu.__password && menu.control.readOnly !== true
        onTriggered: menu.control.cut()
    }
    Controls.MenuItem {
        objectName: "copyItem"
        text: qsTr("Copy") + rootWindow.languageChangeProperty
        shortcut: menu.__withShortcuts ? StandardKey.Copy : ""
        enabled: menu.__hasSelection && !menu.__password
        onTriggered: menu.control.copy()
    }
    Controls.MenuItem {
        objectName: "pasteItem"
        text: qsTr("Paste") + rootWindow.languageChangeProperty
        shortcut: menu.__withShortcuts ? StandardKey.Paste : ""
        enabled: menu.control !== null && menu.control.canPaste === true
        onTriggered: {
            if (menu.handlingPaste)
                menu.control.handlePaste()
            else
                menu.control.paste()
        }
    }
    Controls.MenuSeparator {}
    Controls.MenuItem {
        objectName: "selectAllItem"
        text: qsTr("Select All") + rootWindow.languageChangeProperty
        shortcut: menu.__withShortcuts ? StandardKey.SelectAll : ""
        enabled: menu.control !== null && menu.control.text !== undefined && menu.control.text.length > 0
        onTriggered: menu.control.selectAll()
    }
}
