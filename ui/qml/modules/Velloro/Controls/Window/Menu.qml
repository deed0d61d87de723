import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls
import Velloro.Styles 2.0 as Styles

// One menu of a window's menu bar, mirroring one menu item of the window's menu model.
Controls.Menu {
    id: menu

    // The library's look, made once for every menu (a menu bar still puts its own in place of it).
    style: Styles.LibraryStyles.menu
    __usingDefaultStyle: true

    property QtObject item: null
    property QtObject window: null
    property QtObject parentMenu: null
    // Whether all entries were made, and the row of the next one to make until then. A change of the rows before
    // then starts the making again from the first row, with the rows as they are.
    property bool __filled: false
    property int __fillRow: 0

    function rowsChangedBeforeFilled() {
        if (__fillRow === 0)
            return
        reset()
        __fillRow = 0
    }

    title: item ? item.text : ""
    enabled: item ? item.enabled : false
    visible: item !== null && item.visible && window !== null && (item.visibilityContext & window.windowContext) !== 0

    function reset() {
        var count = menu.items.length
        for (var i = count - 1; i >= 0; --i)
            window.removeItem(menu, menu.items[i])
    }

    function modelChanged() {
        reset()
        var current = menu.item
        menu.item = null
        window.populateMenu(current, menu)
    }

    function typeChanged() {
        if (parentMenu && window)
            window.itemTypeChanged(menu.item, menu, parentMenu)
    }

    property var __model: item ? item.menuModel : null

    Connections {
        target: menu.item
        ignoreUnknownSignals: true
        function onMenuModelChanged() { menu.modelChanged() }
        function onItemTypeChanged() { menu.typeChanged() }
    }

    Connections {
        target: menu.__model
        ignoreUnknownSignals: true
        function onRowsInserted(parent, start, end) {
            if (menu.__filled)
                menu.window.addItems(menu, menu.__model, start, end)
            else
                menu.rowsChangedBeforeFilled()
        }
        function onRowsRemoved(parent, start, end) {
            if (menu.__filled)
                menu.window.removeItems(menu, menu.__model, start, end)
            else
                menu.rowsChangedBeforeFilled()
        }
        function onRowsMoved(parent, start, end, destination, row) {
            if (menu.__filled)
                menu.window.moveItems(menu, start, end, row)
            else
                menu.rowsChangedBeforeFilled()
        }
        function onModelReset() {
            if (!menu.__filled) {
                menu.rowsChangedBeforeFilled()
                return
            }
            menu.reset()
            menu.window.addItems(menu, menu.__model)
        }
    }
}
