import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls
import Velloro.Styles 2.0 as Styles
import Velloro 2.0

// A native-style pop-up menu mirroring a menu model; it is built anew whenever the model or its length changes.
Controls.Menu {
    id: menu

    // The library's look, made once for every menu.
    style: Styles.LibraryStyles.menu
    __usingDefaultStyle: true

    property QtObject menuModel: null

    property var __entries: []

    onMenuModelChanged: rebuild()

    Connections {
        target: menu.menuModel
        ignoreUnknownSignals: true
        function onCountChanged() { menu.rebuild() }
    }

    function rebuild() {
        for (var i = menu.items.length - 1; i >= 0; --i)
            menu.removeItem(menu.items[i])
        for (var j = 0; j < __entries.length; ++j)
            __entries[j].destroy()
        __entries = []
        fill(menu, menuModel)
    }

    function fill(target, model) {
        if (!model)
            return
        for (var i = 0; i < model.count; ++i)
            addItem(target, model, i)
    }

    function addItem(target, model, i) {
        var item = model.getItemAt(i)
        if (!item || !target) {
            console.error("Can't add menu item, i: " + i + ", subItem: " + item + ", menu: " + target)
            return
        }
        var entry
        if (item.itemType === ItemType.ESeparator) {
            entry = separatorComponent.createObject(null, { "item": item })
        } else if (item.itemType === ItemType.EMenu) {
            entry = submenuComponent.createObject(null, { "item": item })
        } else {
            entry = entryComponent.createObject(null, { "item": item })
        }
        var entries = __entries
        entries.push(entry)
        __entries = entries
        target.insertItem(Math.min(i, target.items.length), entry)
        if (item.itemType === ItemType.EMenu)
            fill(entry, item.menuModel)
    }

    Component {
        id: entryComponent
        Controls.MenuItem {
            property QtObject item: null
            text: item && item.text !== "" ? item.text : "no item"
            enabled: item ? item.enabled : false
            visible: item ? item.visible : false
            checkable: item ? item.checkable : false
            checked: item ? item.checked : false
            iconSource: item ? item.iconSource : ""
            shortcut: item ? item.shortcutText : ""
            onTriggered: {
                console.log("item: " + item)
                if (item)
                    item.deferredTrigger()
            }
        }
    }

    Component {
        id: separatorComponent
        Controls.MenuSeparator {
            property QtObject item: null
            visible: item ? item.visible : false
        }
    }

    Component {
        id: submenuComponent
        Controls.Menu {
            property QtObject item: null
            style: Styles.LibraryStyles.menu
            __usingDefaultStyle: true
            title: item ? item.text : ""
            enabled: item ? item.enabled : false
            visible: item ? item.visible : false
        }
    }
}
