import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import "qrc:/windows/MainWindow/ErrorInfo"

// The main window: the own presence at the top, the communications going on, then the current view (the contact
// list or the preferences) and the view buttons at the bottom. The item "activeView" carries the current view as
// its state; the window follows it.
Velloro.Window {
    id: root
    // Wide enough for the whole menu bar.
    width: 380
    height: 600
    color: dornStyle.whiteBackground
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0

    // Unheard voice messages (set by the window).
    property int voiceMailMessagesCount: 0

    // The search field empties (the window calls this after a call was placed from it) or takes the focus.
    function clearSearchField() {
        searchBar.clear()
    }
    function focusSearchField() {
        searchBar.focusField()
    }

    // Whether the scene has the view (the window switches only to views it has).
    function hasView(name) {
        for (var i = 0; i < activeView.states.length; ++i) {
            if (activeView.states[i].name === name)
                return true
        }
        return false
    }

    OwnPresence {
        id: ownPresence
        objectName: "ownPresence"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: implicitHeight
    }

    // The service problems, one banner each, above the lists.
    ErrorInfo {
        id: errorBanners
        objectName: "errorBanners"
        anchors.top: ownPresence.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        model: typeof errorInfoModel !== "undefined" ? errorInfoModel : null
    }

    ActiveCommunications {
        id: activeCommunications
        objectName: "activeCommunicationsArea"
        anchors.top: errorBanners.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: implicitHeight
    }

    SearchBar {
        id: searchBar
        objectName: "searchBar"
        // The preferences have no use for it.
        visible: activeView.state !== "settingsView"
        height: visible ? implicitHeight : 0
        anchors.top: activeCommunications.bottom
        anchors.left: parent.left
        anchors.right: parent.right
    }

    Item {
        id: activeView
        objectName: "activeView"
        anchors.top: searchBar.bottom
        anchors.bottom: viewButtons.top
        anchors.left: parent.left
        anchors.right: parent.right

        state: "contactsView"
        states: [
            State { name: "contactsView" },
            State { name: "settingsView" }
        ]

        // Opens on the view the user last chose, when the scene has it.
        Component.onCompleted: {
            if (typeof leftpaneButtonsModel === "undefined" || !leftpaneButtonsModel)
                return
            var views = ["contactsView", "roomsView", "historyView", "dialpadView", "directoryView",
                         "webButtonView", "settingsView"]
            var view = views[leftpaneButtonsModel.lastActiveView]
            if (view !== undefined && root.hasView(view))
                state = view
        }

        ContactList {
            id: contactList
            objectName: "contactsView"
            anchors.fill: parent
            visible: activeView.state === "contactsView" && !rootWindow.isSearchView
        }

        // While the user searches: the matches with their groups (own contacts, each directory).
        SearchView {
            id: searchView
            objectName: "searchView"
            anchors.fill: parent
            visible: activeView.state === "contactsView" && rootWindow.isSearchView
        }

        Velloro.TextLabel {
            objectName: "noContacts"
            anchors.centerIn: parent
            visible: contactList.visible && contactList.count === 0
            font.pixelSize: 12
            color: dornStyle.mediumText
            text: (rootWindow.showOfflineContacts ? qsTr("No contacts") : qsTr("No contacts online"))
                  + rootWindow.languageChangeProperty
        }

        // Made while the view is shown: opening and closing the panel tells the pages whether they are shown.
        Loader {
            objectName: "settingsView"
            anchors.fill: parent
            active: activeView.state === "settingsView"
            sourceComponent: SettingsView {}
        }
    }

    Rectangle {
        id: viewButtons
        objectName: "viewButtons"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        color: dornStyle.bottomBarBackground

        Row {
            anchors.fill: parent
            Repeater {
                model: [
                    { "view": "contactsView", "text": QT_TR_NOOP("Contacts") },
                    { "view": "settingsView", "text": QT_TR_NOOP("Preferences") }
                ]
                delegate: Rectangle {
                    id: viewButton
                    readonly property bool current: activeView.state === modelData.view
                    // The preferences button also carries the call-settings switches: its right click opens them,
                    // its badge tells that calls do not reach the user as usual, its tool tip lists what is on.
                    readonly property var callSettings: modelData.view === "settingsView"
                                                        && rootWindow.callSettingsToolbarHelper
                                                        && rootWindow.callSettingsToolbarHelper.toolbarEnabled
                                                        ? rootWindow.callSettingsToolbarHelper : null
                    width: viewButtons.width / 2
                    height: viewButtons.height
                    color: buttonMouse.containsMouse ? dornStyle.hoverBackground : "transparent"
                    Rectangle {
                        visible: parent.current
                        width: parent.width
                        height: 3
                        color: dornStyle.activeIndicator
                    }
                    Velloro.TextLabel {
                        id: buttonLabel
                        objectName: "viewButton"
                        anchors.centerIn: parent
                        font.pixelSize: 12
                        font.bold: parent.current
                        color: parent.current ? dornStyle.highlightText : dornStyle.darkText
                        text: qsTr(modelData.text) + rootWindow.languageChangeProperty
                    }
                    Velloro.Badge {
                        objectName: "callSettingsBadge"
                        anchors.left: buttonLabel.right
                        anchors.leftMargin: 5
                        anchors.verticalCenter: buttonLabel.verticalCenter
                        visible: viewButton.callSettings !== null
                                 && (viewButton.callSettings.callForwardAlwaysActive
                                     || viewButton.callSettings.doNotDisturbActive
                                     || viewButton.callSettings.remoteOfficeActive)
                        badgeText: "-"
                        hasBorder: viewButton.callSettings !== null
                                   && (viewButton.callSettings.menuVisible || buttonMouse.pressed)
                    }
                    ToolTip {
                        id: buttonToolTip
                    }
                    MouseArea {
                        id: buttonMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onClicked: {
                            if (mouse.button === Qt.RightButton) {
                                if (viewButton.callSettings)
                                    rootWindow.openCallSettingsMenu()
                                else if (modelData.view === "contactsView" && menuHandler)
                                    menuHandler.showContactsMenu()
                                return
                            }
                            if (modelData.view === "settingsView")
                                rootWindow.showSettings()
                            else
                                rootWindow.showContactList()
                        }
                        onContainsMouseChanged: {
                            if (!containsMouse) {
                                buttonToolTip.hideToolTip()
                                return
                            }
                            var tip = qsTr(modelData.text)
                            var services = viewButton.callSettings ? viewButton.callSettings.getCallSettingsTooltip() : ""
                            buttonToolTip.showToolTip(services.length > 0 ? tip + "\n" + services : tip)
                        }
                    }
                }
            }
        }
    }
}
