import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import "qrc:/windows/MainWindow/ErrorInfo"

// The main window: the own presence at the top, the communications going on, the place of the search field, then
// the current view (contacts with the favourites group first, chat rooms, history, dial pad, directory, preferences) and the
// view buttons of the left-pane model at the bottom. The item "activeView" carries the current view as its state;
// the window follows it.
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

    // The web button's page opens inside the window only when the handler says so and the address may be shown
    // here; a button in an error state opens nothing.
    readonly property bool webButtonOpensInside: rootWindow.webButtonHandler !== null
                                                 && rootWindow.webButtonUiHelper !== null
                                                 && rootWindow.webButtonHandler.error === 0
                                                 && rootWindow.webButtonHandler.targetMain
                                                 && rootWindow.webButtonUiHelper.delegatesLocallyAllowed(
                                                        rootWindow.webButtonHandler.configUrl)

    // The web button's view became current (or its button was clicked again): its address opens inside the window,
    // or in the browser and the view gives way to the default one.
    function openWebButton() {
        var handler = rootWindow.webButtonHandler
        var helper = rootWindow.webButtonUiHelper
        if (handler && helper && handler.error === 0) {
            helper.handleLink(handler.configUrl, webButtonOpensInside)
            if (webButtonOpensInside)
                return
        }
        // After the window has remembered the view it switched to.
        Qt.callLater(leaveWebButtonView)
    }

    // The configured default view (the contacts when that is the web button itself or none is configured) takes the
    // web button's place and is remembered as the last view.
    function leaveWebButtonView() {
        if (activeView.state !== "webButtonView" || typeof leftpaneButtonsModel === "undefined" || !leftpaneButtonsModel)
            return
        var name = leftpaneButtonsModel.getConfDefaultButtonAsString()
        var type = name === "" ? 0 : leftpaneButtonsModel.confNameToButtonType(name)
        if (type === LeftPaneButtonsModel.WebButton || activeView.viewNames[type] === undefined)
            type = 0
        activeView.state = activeView.viewNames[type]
        leftpaneButtonsModel.lastActiveView = type
    }

    Connections {
        target: rootWindow.webButtonHandler
        ignoreUnknownSignals: true
        // A button that fails while its view is current gives the view up; one that becomes ready opens its page.
        function onErrorChanged() {
            if (activeView.state === "webButtonView" && rootWindow.webButtonHandler.error !== 0)
                root.leaveWebButtonView()
        }
        function onIsReadyChanged() {
            if (activeView.state === "webButtonView" && rootWindow.webButtonHandler.isReady)
                root.openWebButton()
        }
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
        view: activeView.state
        // The preferences have no use for it.
        visible: activeView.state !== "settingsView"
        height: visible ? implicitHeight : 0
        anchors.top: activeCommunications.bottom
        anchors.left: parent.left
        anchors.right: parent.right
    }

    // The window's first frame carries the scene graph's one-time work (glyph caches, textures, the window's
    // buffers); with the current view drawn in it too, it was the longest hold of the event loop in the whole
    // sign-in. The view joins with the next frame. Transparent rather than hidden, so that it is laid out, keeps the
    // focus it takes and answers as usual in the meantime.
    Item {
        id: activeView
        objectName: "activeView"
        opacity: rootWindow.firstFrameDrawn ? 1 : 0
        anchors.top: searchBar.bottom
        anchors.bottom: viewButtons.top
        anchors.left: parent.left
        anchors.right: parent.right

        // The views in the order of the left-pane button types.
        readonly property var viewNames: ["contactsView", "roomsView", "historyView", "dialpadView", "directoryView",
                                          "webButtonView", "settingsView"]

        state: "contactsView"
        states: [
            State { name: "contactsView" },
            State { name: "roomsView" },
            State { name: "historyView" },
            State { name: "dialpadView" },
            State { name: "directoryView" },
            State { name: "webButtonView" },
            State { name: "settingsView" }
        ]

        onStateChanged: {
            if (state === "webButtonView")
                root.openWebButton()
        }

        // Opens on the view the user last chose, when the scene has it.
        Component.onCompleted: {
            if (typeof leftpaneButtonsModel === "undefined" || !leftpaneButtonsModel)
                return
            var view = viewNames[leftpaneButtonsModel.lastActiveView]
            if (view !== undefined && root.hasView(view))
                state = view
        }

        // The contacts, or in the directory view what the directory search found (the search chooses the rows).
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
            visible: (activeView.state === "contactsView" || activeView.state === "directoryView") && rootWindow.isSearchView
        }

        Velloro.TextLabel {
            objectName: "noContacts"
            anchors.centerIn: contactList
            visible: activeView.state === "contactsView" && contactList.count === 0
            font.pixelSize: 12
            color: dornStyle.mediumText
            text: (rootWindow.showOfflineContacts ? qsTr("No contacts") : qsTr("No contacts online"))
                  + rootWindow.languageChangeProperty
        }

        Velloro.TextLabel {
            objectName: "directoryHint"
            anchors.centerIn: contactList
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: activeView.state === "directoryView" && rootWindow.isSearchView !== true
            font.pixelSize: 12
            color: dornStyle.mediumText
            text: qsTr("Type a name or number to search the directory") + rootWindow.languageChangeProperty
        }

        RoomsView {
            objectName: "roomsView"
            anchors.fill: parent
            visible: activeView.state === "roomsView"
        }

        HistoryView {
            objectName: "historyView"
            anchors.fill: parent
            visible: activeView.state === "historyView"
        }

        DialpadView {
            objectName: "dialpadView"
            anchors.fill: parent
            visible: activeView.state === "dialpadView"
        }

        // The web button's page, made only while it is shown inside the window (the web engine is not loaded for
        // users who never open it).
        Loader {
            objectName: "webButtonView"
            anchors.fill: parent
            active: activeView.state === "webButtonView" && root.webButtonOpensInside
            source: active ? "qrc:/windows/MainWindow/WebButtonView.qml" : ""
        }

        // Made while the view is shown: opening and closing the panel tells the pages whether they are shown.
        Loader {
            objectName: "settingsView"
            anchors.fill: parent
            active: activeView.state === "settingsView"
            sourceComponent: SettingsView {}
        }
    }

    // The view buttons, as the left-pane model orders them; the history button carries the count of what is new.
    Rectangle {
        id: viewButtons
        objectName: "viewButtons"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        color: dornStyle.bottomBarBackground

        function buttonText(type) {
            switch (type) {
            case 0: return qsTr("Contacts")
            case 1: return qsTr("Rooms")
            case 2: return qsTr("History")
            case 3: return qsTr("Dialpad")
            case 4: return qsTr("Directory")
            case 5: return qsTr("Links")
            case 6: return qsTr("Preferences")
            }
            return ""
        }

        Row {
            anchors.fill: parent
            Repeater {
                id: buttonRepeater
                model: typeof leftpaneButtonsSorted !== "undefined" ? leftpaneButtonsSorted : null
                // One button per row, chosen by its type: the web button is a button of its own, every other type
                // the plain view button.
                delegate: Loader {
                    readonly property int buttonType: model.buttonType
                    readonly property string imageBase: model.display
                    width: viewButtons.width / Math.max(1, buttonRepeater.count)
                    height: viewButtons.height
                    sourceComponent: buttonType === LeftPaneButtonsModel.WebButton ? webButtonDelegate
                                                                                   : viewButtonDelegate
                }
            }
        }

        Component {
            id: webButtonDelegate
            LeftPaneWebButton {
                imageBase: parent ? parent.imageBase : ""
                current: activeView.state === "webButtonView"
                onReopenRequested: root.openWebButton()
            }
        }

        Component {
            id: viewButtonDelegate
            Rectangle {
                id: viewButton
                readonly property int type: parent ? parent.buttonType : -1
                readonly property string view: activeView.viewNames[type]
                readonly property bool current: activeView.state === view
                // The preferences button also carries the call-settings switches: its right click opens them,
                // its badge tells that calls do not reach the user as usual, its tool tip lists what is on.
                readonly property var callSettings: type === 6
                                                    && rootWindow.callSettingsToolbarHelper
                                                    && rootWindow.callSettingsToolbarHelper.toolbarEnabled
                                                    ? rootWindow.callSettingsToolbarHelper : null
                readonly property int newCount: type === 2 && typeof badgeHandler !== "undefined" && badgeHandler
                                                ? badgeHandler.badgeCount : 0
                width: viewButtons.width / Math.max(1, buttonRepeater.count)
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
                    width: Math.min(implicitWidth, parent.width - 6)
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    font.bold: parent.current
                    color: parent.current ? dornStyle.highlightText : dornStyle.darkText
                    text: viewButtons.buttonText(viewButton.type) + rootWindow.languageChangeProperty
                }
                Velloro.Badge {
                    objectName: "callSettingsBadge"
                    anchors.left: buttonLabel.right
                    anchors.leftMargin: 3
                    anchors.verticalCenter: buttonLabel.verticalCenter
                    visible: viewButton.callSettings !== null
                             && (viewButton.callSettings.callForwardAlwaysActive
                                 || viewButton.callSettings.doNotDisturbActive
                                 || viewButton.callSettings.remoteOfficeActive)
                    badgeText: "-"
                    hasBorder: viewButton.callSettings !== null
                               && (viewButton.callSettings.menuVisible || buttonMouse.pressed)
                }
                Rectangle {
                    objectName: "historyBadge"
                    visible: viewButton.newCount > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 3
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    width: Math.max(16, badgeText.implicitWidth + 8)
                    height: 16
                    radius: 8
                    color: "#d0453b"
                    Text {
                        id: badgeText
                        objectName: "historyBadgeText"
                        anchors.centerIn: parent
                        font.pixelSize: 10
                        font.bold: true
                        color: "white"
                        text: viewButton.newCount > 99 ? "99+" : viewButton.newCount
                    }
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
                            else if (viewButton.type === 0 && menuHandler)
                                menuHandler.showContactsMenu()
                            else if (viewButton.type === 2 && menuHandler)
                                menuHandler.showHistoryMenu()
                            return
                        }
                        switch (viewButton.type) {
                        case 0: rootWindow.showContactList(); break
                        case 1: rootWindow.showRoomsList(); break
                        case 2: rootWindow.showHistory(); break
                        case 3: rootWindow.showDialpad(); break
                        case 4: rootWindow.showEnterpriseDirectory(); break
                        case 5: rootWindow.showWebLinks(); break
                        case 6: rootWindow.showSettings(); break
                        }
                    }
                    onContainsMouseChanged: {
                        if (!containsMouse) {
                            buttonToolTip.hideToolTip()
                            return
                        }
                        var tip = leftpaneButtonsModel.getToolTip(viewButton.type)
                        if (tip === "")
                            tip = viewButtons.buttonText(viewButton.type)
                        var services = viewButton.callSettings ? viewButton.callSettings.getCallSettingsTooltip() : ""
                        buttonToolTip.showToolTip(services.length > 0 ? tip + "\n" + services : tip)
                    }
                }
            }
        }
    }
}
