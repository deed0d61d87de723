import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Styles 2.0 as Styles

// The preferences panel: the page selector over the sections of the active page. Opening the panel shows the page
// shown last (General the first time); closing it tells the pages that none is shown, so that their providers stop
// their live work.
FocusScope {
    id: container
    objectName: "settingsContainer"

    property var model: null
    readonly property var page: model ? model.activePage : null
    readonly property alias flickable: scroll.flickableItem

    // Brings an activated section into view when the content is taller than the view.
    function scrollToSection(section) {
        var view = scroll.viewport.height
        var contentHeight = sections.height
        if (contentHeight <= view)
            return
        var top = section.y
        var flick = scroll.flickableItem
        if (top + section.height < contentHeight)
            flick.contentY = Math.max(0, top - sections.spacing / 2)
        if (contentHeight - top < view)
            flick.contentY = contentHeight - view
    }

    Component.onCompleted: {
        if (model)
            model.activatePage(model.activePage ? model.activePage.type : SettingsPageType.General)
    }
    Component.onDestruction: {
        if (model)
            model.activatePage(SettingsPageType.Invalid)
    }

    Styles.ControlStyles { id: styles }

    Controls.ScrollView {
        id: scroll
        objectName: "settingsScrollView"
        anchors.top: selector.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        style: styles.scrollViewStyle
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

        Column {
            id: sections
            objectName: "settingsSections"
            x: 12
            width: scroll.viewport.width - 24
            spacing: 10

            Item {
                width: 1
                height: 5
            }
            Repeater {
                id: repeater
                model: container.page ? container.page.sections : []
                delegate: SectionDelegate {
                    width: sections.width
                    onActivated: container.scrollToSection(this)
                }
            }
        }
    }

    // Drawn above the scrolling content.
    PageSelector {
        id: selector
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 30
        z: 1
        model: container.model
        onActivated: container.model.activatePage(type)
    }
}
