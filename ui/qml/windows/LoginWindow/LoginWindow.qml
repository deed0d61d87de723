import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// The sign-in window: the login URL (unless the provider presets it), the user name with the users stored for that
// URL, the password and the two sign-in choices; while signing in or out a busy line with Cancel. The preferences
// cover the form while they are open.
Velloro.Window {
    id: root
    width: 285
    height: 425
    color: dornStyle.loginBackground
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0

    readonly property bool signedOut: rootWindow.loginState === LoginWindow.SignedOut
    readonly property bool busy: rootWindow.loginState === LoginWindow.DetectingProxy
                                 || rootWindow.loginState === LoginWindow.SigningIn
                                 || rootWindow.loginState === LoginWindow.SigningOut
    readonly property bool urlGiven: !rootWindow.showVexaField || serverAddress.text.length > 0
    readonly property bool canSignIn: signinButton.enabled && signedOut

    // The scene's votes on the menu bar's Sign In and Cancel entries.
    readonly property QtObject signInVoter: typeof menuBarHandler !== "undefined" && menuBarHandler
                                            ? menuBarHandler.getVoterObject(MenuBarActionId.ESignIn, root) : null
    readonly property QtObject cancelVoter: typeof menuBarHandler !== "undefined" && menuBarHandler
                                            ? menuBarHandler.getVoterObject(MenuBarActionId.ECancelSignIn, root) : null
    Binding { target: root.signInVoter; property: "visible"; value: root.signedOut; when: root.signInVoter !== null }
    Binding { target: root.signInVoter; property: "enabled"; value: signinButton.enabled; when: root.signInVoter !== null }
    Binding {
        target: root.cancelVoter
        property: "visible"
        value: rootWindow.loginState === LoginWindow.DetectingProxy || rootWindow.loginState === LoginWindow.SigningIn
        when: root.cancelVoter !== null
    }

    ControlStyles { id: controlStyles }

    // The keyboard starts in the first field that needs typing.
    function focusFirstField() {
        if (rootWindow.showVexaField && serverAddress.text === "")
            serverAddress.forceActiveFocus()
        else if (userName.text === "")
            userName.forceActiveFocus()
        else
            password.forceActiveFocus()
    }
    Connections {
        target: rootWindow
        function onVisibleChanged() {
            if (rootWindow.visible)
                root.focusFirstField()
        }
    }

    function signInFromKeyboard() {
        if (root.canSignIn && !rootWindow.settingsVisible)
            signinButton.clicked()
    }

    Item {
        id: signInArea
        anchors.fill: parent
        enabled: !rootWindow.settingsVisible

        Column {
            id: heading
            anchors.top: parent.top
            anchors.topMargin: 22
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                sourceSize.width: 56
                sourceSize.height: 56
                source: "qrc:/images/app_icon.svg"
            }
            Velloro.TextLabel {
                objectName: "productName"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 16
                font.bold: true
                color: dornStyle.loginDarkText
                textFormat: Text.PlainText
                text: Qt.application.name
            }
        }

        Column {
            id: form
            objectName: "signInForm"
            anchors.top: heading.bottom
            anchors.topMargin: 18
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            spacing: 8
            visible: root.signedOut

            Velloro.TextField {
                id: serverAddress
                objectName: "serverAddress"
                width: parent.width
                height: 25
                visible: rootWindow.showVexaField
                actionsHandler: textFieldActionsHandler
                style: controlStyles.dmUrlEditStyle
                placeholderText: qsTr("Enter login URL to access client") + rootWindow.languageChangeProperty
                Component.onCompleted: text = rootWindow.vexaAddress
                Connections {
                    target: rootWindow
                    function onVexaAddressChanged() {
                        if (serverAddress.text.trim() !== rootWindow.vexaAddress)
                            serverAddress.text = rootWindow.vexaAddress
                    }
                }
                onTextChanged: {
                    if (text.trim() !== rootWindow.vexaAddress) {
                        rootWindow.vexaAddress = text
                        userName.text = ""
                    }
                }
                onAccepted: userName.forceActiveFocus()
            }

            // The user name (typed, or picked from the users stored for the login URL) above the password.
            Rectangle {
                width: parent.width
                height: 52
                radius: 5
                color: dornStyle.inputFieldBackground
                border.color: dornStyle.loginDivider
                border.width: 1

                Velloro.TextField {
                    id: userName
                    objectName: "userName"
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: dropDown.left
                    height: 25
                    enabled: root.urlGiven
                    actionsHandler: textFieldActionsHandler
                    style: controlStyles.passwordEditStyle
                    placeholderText: qsTr("Enter your username") + rootWindow.languageChangeProperty
                    Component.onCompleted: text = rootWindow.username
                    onTextChanged: {
                        if (text !== rootWindow.username)
                            rootWindow.username = text
                    }
                    onAccepted: {
                        if (root.canSignIn)
                            root.signInFromKeyboard()
                        else
                            password.forceActiveFocus()
                    }
                    Keys.onDownPressed: usersPopup.open = rootWindow.usernames.length > 0
                    Connections {
                        target: rootWindow
                        function onUsernameChanged() {
                            if (userName.text.trim() !== rootWindow.username)
                                userName.text = rootWindow.username
                        }
                    }
                }
                Item {
                    id: dropDown
                    objectName: "usernamesButton"
                    anchors.top: parent.top
                    anchors.right: parent.right
                    width: 25
                    height: 25
                    visible: rootWindow.usernames.length > 0
                    Image {
                        anchors.centerIn: parent
                        width: 11
                        height: 11
                        source: "qrc:/ar6.png"
                        opacity: userName.enabled ? 1 : 0.3
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: userName.enabled
                        onClicked: usersPopup.open = !usersPopup.open
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    y: 25
                    height: 1
                    color: dornStyle.loginDivider
                }
                Velloro.TextField {
                    id: password
                    objectName: "password"
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    height: 26
                    enabled: userName.enabled && userName.text.length > 0
                    echoMode: TextInput.Password
                    actionsHandler: textFieldActionsHandler
                    style: controlStyles.passwordEditStyle
                    placeholderText: qsTr("Enter your password") + rootWindow.languageChangeProperty
                    text: rootWindow.password
                    onTextChanged: {
                        if (text !== rootWindow.password)
                            rootWindow.password = text
                    }
                    onAccepted: root.signInFromKeyboard()
                }
            }

            Velloro.TextLabel {
                objectName: "forgotPasswordLink"
                anchors.right: parent.right
                visible: rootWindow.showPwHelpLink
                font.pixelSize: 11
                font.underline: forgotMouse.containsMouse
                color: dornStyle.loginHighlightText
                text: qsTr("Forgot Password?") + rootWindow.languageChangeProperty
                MouseArea {
                    id: forgotMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: rootWindow.showPwHelp()
                }
            }

            Controls.CheckBox {
                id: rememberPassword
                objectName: "rememberPassword"
                width: parent.width
                style: controlStyles.checkBoxStyle
                enabled: root.urlGiven && password.text.length > 0
                Binding on checked { value: rootWindow.rememberPasswordChecked }
                text: qsTr("Remember password") + rootWindow.languageChangeProperty
                onClicked: rootWindow.rememberPasswordChecked = checked
            }
            Controls.CheckBox {
                id: autologin
                objectName: "autologin"
                width: parent.width
                style: controlStyles.checkBoxStyle
                enabled: rememberPassword.enabled && rememberPassword.checked
                Binding on checked { value: rootWindow.autologinChecked }
                text: qsTr("Sign in automatically") + rootWindow.languageChangeProperty
                onClicked: rootWindow.autologinChecked = checked
            }
        }

        // Detecting the proxy, signing in or out: a busy line instead of the form.
        Column {
            objectName: "busyArea"
            anchors.top: heading.bottom
            anchors.topMargin: 60
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            visible: root.busy
            // Twelve dots fading round a circle, turning while busy.
            Item {
                objectName: "busyIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36
                Repeater {
                    model: 12
                    Rectangle {
                        x: 18 + 14 * Math.cos(index * Math.PI / 6) - 3
                        y: 18 + 14 * Math.sin(index * Math.PI / 6) - 3
                        width: 6
                        height: 6
                        radius: 3
                        color: dornStyle.loginHighlightText
                        opacity: 0.15 + 0.85 * index / 11
                    }
                }
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1200
                    loops: Animation.Infinite
                    running: root.busy
                }
            }
            Velloro.TextLabel {
                objectName: "busyText"
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 12
                color: dornStyle.loginMediumText
                text: {
                    switch (rootWindow.loginState) {
                    case LoginWindow.DetectingProxy:
                        return qsTr("Fetching Proxy Settings...") + rootWindow.languageChangeProperty
                    case LoginWindow.SigningIn:
                        return qsTr("Signing In...") + rootWindow.languageChangeProperty
                    case LoginWindow.SigningOut:
                        return qsTr("Signing Out...") + rootWindow.languageChangeProperty
                    default:
                        return ""
                    }
                }
            }
        }

        Controls.Button {
            id: signinButton
            objectName: "signInButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18 + versionInfo.height + 10
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            height: 30
            style: controlStyles.signinButtonStyle
            visible: rootWindow.loginState !== LoginWindow.SignedIn && rootWindow.loginState !== LoginWindow.SigningOut
            enabled: password.text.length > 0
            text: (root.signedOut ? qsTr("Sign In") : qsTr("Cancel")) + rootWindow.languageChangeProperty
            onClicked: {
                if (root.signedOut) {
                    rootWindow.password = password.text
                    rootWindow.signin()
                } else {
                    rootWindow.signoutClicked()
                }
            }
        }

        // The users stored for the login URL, opened from the arrow beside the user name.
        Rectangle {
            id: usersPopup
            objectName: "usernamesPopup"
            property bool open: false
            visible: open && root.signedOut && rootWindow.usernames.length > 0
            x: form.x
            y: form.y + (serverAddress.visible ? serverAddress.height + form.spacing : 0) + 26
            width: form.width
            height: Math.min(usersList.contentHeight, 5 * 24) + 2
            color: dornStyle.inputFieldBackground
            border.color: dornStyle.loginDivider
            border.width: 1
            z: 10
            ListView {
                id: usersList
                objectName: "usernamesList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: rootWindow.usernames
                delegate: Rectangle {
                    objectName: "usernameEntry"
                    width: usersList.width
                    height: 24
                    color: entryMouse.containsMouse ? dornStyle.loginDivider : "transparent"
                    Velloro.TextLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: dornStyle.inputFieldText
                        textFormat: Text.PlainText
                        text: modelData
                    }
                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            usersPopup.open = false
                            userName.text = modelData
                            password.forceActiveFocus()
                        }
                    }
                }
            }
        }
    }

    // The preferences that exist before anyone signs in; made while the panel is shown. They cover everything
    // but the bottom line, whose "Login" goes back to the form.
    Loader {
        objectName: "settingsPanel"
        anchors.top: parent.top
        anchors.bottom: versionInfo.top
        anchors.bottomMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        active: rootWindow.settingsVisible
        sourceComponent: Rectangle {
            color: dornStyle.whiteBackground
            Velloro.SettingsContainer {
                objectName: "settingsContainer"
                anchors.fill: parent
                model: rootWindow.settingsModel
            }
        }
    }

    VersionInfo {
        id: versionInfo
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
    }
}
