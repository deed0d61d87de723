import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls
import Velloro.Styles 2.0 as Styles
import Velloro 2.0

// Root item of every window scene with a menu bar: the content sits under the menu bar, which mirrors
// the window's menu model and follows every change of it.
Rectangle {
    id: root

    property QtObject menuModel: null
    property var windowContext: 0
    readonly property int menubarHeight: menuBarLoader.item ? menuBarLoader.height : 0
    default property alias data: content.data

    readonly property int __maxMenus: 20

    Keys.forwardTo: [menuBarLoader, content]

    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: root.menubarHeight
    }

    // Loaded on every platform but macOS, whose menu bar belongs to the system.
    Loader {
        id: menuBarLoader
        objectName: "menuBarLoader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        sourceComponent: Qt.platform.os !== "osx" ? menuBarComponent : null
        Keys.forwardTo: item ? [item] : []
    }

    onMenuModelChanged: {
        if (menuBarLoader.item)
            fillMenus(menuBarLoader.item.menus)
    }

    Connections {
        target: typeof rootWindow !== "undefined" ? rootWindow : null
        ignoreUnknownSignals: true
        function onMenuBarFocusOut() {
            var bar = menuBarLoader.item ? menuBarLoader.item.bar.__contentItem : null
            if (bar && bar.item)
                bar.item.__altPressed = false
        }
    }

    // Whether every menu holds its entries (they are made in short turns after the menu model is set).
    readonly property bool menusFilled: __menusToFill.length === 0
    // The menus (submenus too) whose entries are still to be made, in order.
    property var __menusToFill: []
    // How long one turn of making entries may take (ms).
    readonly property int __fillTurnMs: 4

    // Empties every menu and gives each its item of the menu model (its title) at once, then makes their entries in
    // turns of the event loop of a few milliseconds each: a full menu bar holds hundreds of entries, and making them
    // all at once held the event loop for tens of milliseconds when a window opened. A menu takes its model's rows as
    // they are when its entries are made and follows them from then on.
    function fillMenus(menus) {
        for (var i = 0; i < menus.length; ++i) {
            var slot = menus[i]
            slot.reset()
            slot.item = null
        }
        var pending = []
        var count = menuModel ? Math.min(menus.length, menuModel.count) : 0
        for (var j = 0; j < count; ++j) {
            populateMenu(menuModel.getItemAt(j), menus[j], true)
            pending.push(menus[j])
        }
        __menusToFill = pending
        if (pending.length > 0)
            Qt.callLater(root.fillNextEntries)
    }

    function fillNextEntries() {
        var pending = __menusToFill.slice()
        var started = Date.now()
        while (pending.length > 0 && Date.now() - started < __fillTurnMs) {
            var menu = pending[0]
            var model = menu.item ? menu.item.menuModel : null
            if (menu.__filled || !model || menu.__fillRow >= model.count) {
                menu.__filled = true
                pending.shift()
                continue
            }
            var row = menu.__fillRow++
            var entry = addItem(model.getItemAt(row), menu, row, true)
            if (entry && entry.__filled === false)
                pending.push(entry)
        }
        __menusToFill = pending
        if (pending.length > 0)
            Qt.callLater(root.fillNextEntries)
    }

    // A menu whose entries go before they were all made is no longer waited for.
    function forgetMenuToFill(menu) {
        var index = __menusToFill.indexOf(menu)
        if (index < 0)
            return
        var pending = __menusToFill.slice()
        pending.splice(index, 1)
        __menusToFill = pending
    }

    // Gives the menu its item; its entries are made now, or in the turns of fillNextEntries when later is true
    // (the caller then queues the menu).
    function populateMenu(item, menu, later) {
        if (menu.window !== root)
            menu.window = root
        if (menu.item !== item)
            menu.item = item
        menu.__fillRow = 0
        menu.__filled = !later
        if (!later && item)
            addItems(menu, item.menuModel)
    }

    function addItems(menu, model, start, end) {
        if (!model)
            return
        if (start === undefined || start < 0)
            start = 0
        if (end === undefined || end >= model.count)
            end = model.count - 1
        for (var i = start; i <= end; ++i) {
            var subItem = model.getItemAt(i)
            if (!subItem || !menu) {
                console.error("Can't add menu item, i: " + i + ", subItem: " + subItem + ", menu: " + menu)
                continue
            }
            addItem(subItem, menu, i)
        }
    }

    function addItem(item, menu, index, later) {
        var entry
        if (item.itemType === ItemType.ESeparator) {
            entry = separatorComponent.createObject(menu, { "item": item, "menu": menu })
        } else if (item.itemType === ItemType.EMenu) {
            entry = submenuComponent.createObject(menu, { "parentMenu": menu })
        } else {
            entry = entryComponent.createObject(menu, { "item": item, "menu": menu })
        }
        if (index === undefined || index > menu.items.length)
            index = menu.items.length
        menu.insertItem(index, entry)
        if (item.itemType === ItemType.EMenu)
            populateMenu(item, entry, later === true)
        return entry
    }

    function removeItems(menu, model, start, end) {
        if (start === undefined || start < 0)
            start = 0
        if (end === undefined || end >= menu.items.length)
            end = menu.items.length - 1
        for (var i = end; i >= start; --i)
            removeItem(menu, menu.items[i])
    }

    function removeItem(menu, entry) {
        if (!entry)
            return
        forgetMenuToFill(entry)
        menu.removeItem(entry)
        entry.destroy()
    }

    function moveItems(menu, start, end, row) {
        var taken = []
        for (var i = end; i >= start; --i) {
            var entry = menu.items[i]
            taken.unshift(entry)
            menu.removeItem(entry)
        }
        if (end < row)
            row -= taken.length
        for (var j = 0; j < taken.length; ++j)
            menu.insertItem(Math.min(row + j, menu.items.length), taken[j])
    }

    function itemTypeChanged(item, entry, menu) {
        for (var i = 0; i < menu.items.length; ++i) {
            if (menu.items[i] === entry) {
                removeItem(menu, entry)
                addItem(item, menu, i)
                return
            }
        }
    }

    function sharesBit(a, b) {
        return (a & b) !== 0
    }

    Component {
        id: entryComponent
        Controls.MenuItem {
            id: entry
            property QtObject item: null
            property QtObject menu: null
            text: item ? item.text : "no item"
            enabled: item ? item.enabled : false
            visible: item !== null && item.visible && root.sharesBit(item.visibilityContext, root.windowContext)
            checkable: item ? item.checkable : false
            checked: item ? item.checked : false
            iconSource: item ? item.iconSource : ""
            shortcut: item && root.sharesBit(item.windowContext, root.windowContext) ? item.shortcutText : ""
            onTriggered: if (item) item.deferredTrigger()
            property Connections __typeWatch: Connections {
                target: entry.item
                ignoreUnknownSignals: true
                function onItemTypeChanged() { root.itemTypeChanged(entry.item, entry, entry.menu) }
            }
        }
    }

    Component {
        id: separatorComponent
        Controls.MenuSeparator {
            id: separator
            property QtObject item: null
            property QtObject menu: null
            visible: item !== null && item.visible && root.sharesBit(item.visibilityContext, root.windowContext)
            property Connections __typeWatch: Connections {
                target: separator.item
                ignoreUnknownSignals: true
                function onItemTypeChanged() { root.itemTypeChanged(separator.item, separator, separator.menu) }
            }
        }
    }

    Component {
        id: submenuComponent
        Menu {}
    }

    Component {
        id: menuBarComponent
        Item {
            id: menuBarItem
            property alias bar: menuBar
            property var menus: [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19]
            height: menuBar.__contentItem ? menuBar.__contentItem.height : 0
            Keys.forwardTo: menuBar.__contentItem ? [menuBar.__contentItem] : []

            Controls.MenuBar {
                id: menuBar
                // The library's look, made once for every menu bar.
                style: Styles.LibraryStyles.menuBar
                Menu { id: m0 }
                Menu { id: m1 }
                Menu { id: m2 }
                Menu { id: m3 }
                Menu { id: m4 }
                Menu { id: m5 }
                Menu { id: m6 }
                Menu { id: m7 }
                Menu { id: m8 }
                Menu { id: m9 }
                Menu { id: m10 }
                Menu { id: m11 }
                Menu { id: m12 }
                Menu { id: m13 }
                Menu { id: m14 }
                Menu { id: m15 }
                Menu { id: m16 }
                Menu { id: m17 }
                Menu { id: m18 }
                Menu { id: m19 }
            }

            // A menu bar drawn by Qt Quick: its content item joins the scene at the top.
            states: State {
                name: "hasMenuBar"
                when: menuBar.__contentItem !== null && !menuBar.__isNative
                ParentChange { target: menuBar.__contentItem; parent: menuBarItem }
                PropertyChanges {
                    target: menuBar.__contentItem
                    x: 0
                    y: 0
                    width: menuBarItem.width
                }
            }

            Connections {
                target: menuBar.__contentItem
                ignoreUnknownSignals: true
                function onAltPressedChanged() {
                    if (typeof rootWindow !== "undefined" && rootWindow)
                        rootWindow.altPressed = menuBar.__contentItem.altPressed
                }
            }

            Component.onCompleted: root.fillMenus(menus)
        }
    }
}
