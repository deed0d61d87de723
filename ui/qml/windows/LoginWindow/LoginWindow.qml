import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

Velloro.Window {
    id: root
    width: 360
    height: 480
    color: "#f4f6f8"
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0

    readonly property bool signedOut: rootWindow.loginState === LoginWindow.SignedOut

    // Signs in as the Sign In button does, when it can (the menu's Sign In entry).
    function signIn() {
        if (signInButton.enabled)
            signInButton.clicked()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 10

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            text: Qt.application.name
            font.pixelSize: 24
            color: "#1d3557"
        }
        Label { text: qsTr("User name") + rootWindow.languageChangeProperty }
        Velloro.TextField {
            id: userName
            objectName: "userName"
            actionsHandler: textFieldActionsHandler
            Layout.fillWidth: true
            enabled: root.signedOut
            focus: true
            onAccepted: password.forceActiveFocus()
        }
        Label { text: qsTr("Password") + rootWindow.languageChangeProperty }
        Velloro.TextField {
            id: password
            objectName: "password"
            actionsHandler: textFieldActionsHandler
            Layout.fillWidth: true
            echoMode: TextInput.Password
            enabled: root.signedOut
            onAccepted: signInButton.clicked()
        }
        Label { text: qsTr("Server address") + rootWindow.languageChangeProperty }
        Velloro.TextField {
            id: serverAddress
            objectName: "serverAddress"
            actionsHandler: textFieldActionsHandler
            Layout.fillWidth: true
            enabled: root.signedOut
        }
        CheckBox {
            id: rememberPassword
            text: qsTr("Remember password") + rootWindow.languageChangeProperty
            enabled: root.signedOut
        }
        Button {
            id: signInButton
            objectName: "signInButton"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: qsTr("Sign In") + rootWindow.languageChangeProperty
            enabled: root.signedOut && userName.text.length > 0 && password.text.length > 0
            onClicked: rootWindow.requestSignIn(userName.text, password.text, serverAddress.text, rememberPassword.checked)
        }
        Text {
            objectName: "stateText"
            Layout.alignment: Qt.AlignHCenter
            color: "#1d3557"
            text: {
                switch (rootWindow.loginState) {
                case LoginWindow.DetectingProxy: return qsTr("Detecting proxy...") + rootWindow.languageChangeProperty
                case LoginWindow.SigningIn: return qsTr("Signing in...") + rootWindow.languageChangeProperty
                case LoginWindow.SignedIn: return qsTr("Signed in") + rootWindow.languageChangeProperty
                case LoginWindow.SigningOut: return qsTr("Signing out...") + rootWindow.languageChangeProperty
                default: return ""
                }
            }
        }
    }

    Text {
        objectName: "preferencesLink"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        visible: rootWindow.showPreferencesLink && root.signedOut && !rootWindow.settingsShown
        text: qsTr("Preferences") + rootWindow.languageChangeProperty
        color: "#1d5fa8"
        font.underline: preferencesMouse.containsMouse
        MouseArea {
            id: preferencesMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: rootWindow.triggerPreferences()
        }
    }

    // The preferences that exist before anyone signs in; made while the panel is shown.
    Loader {
        objectName: "settingsPanel"
        anchors.fill: parent
        active: rootWindow.settingsShown
        sourceComponent: Rectangle {
            color: dornStyle.whiteBackground

            Velloro.SettingsContainer {
                objectName: "settingsContainer"
                anchors.top: parent.top
                anchors.bottom: footer.top
                width: parent.width
                model: settingsModel
            }
            Rectangle {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                height: 36
                color: dornStyle.settingsMenuHeaderBackground

                Row {
                    anchors.centerIn: parent
                    spacing: 24
                    Text {
                        objectName: "settingsBackButton"
                        text: qsTr("Login") + rootWindow.languageChangeProperty
                        font.pixelSize: 12
                        font.family: dornStyle.fontFamily
                        font.underline: loginMouse.containsMouse
                        color: dornStyle.settingsMenuHeaderText
                        MouseArea {
                            id: loginMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: rootWindow.hideSettings()
                        }
                    }
                    Text {
                        objectName: "settingsPreferencesLink"
                        text: qsTr("Preferences") + rootWindow.languageChangeProperty
                        font.pixelSize: 12
                        font.family: dornStyle.fontFamily
                        font.underline: preferencesLinkMouse.containsMouse
                        color: dornStyle.settingsMenuHeaderText
                        MouseArea {
                            id: preferencesLinkMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: rootWindow.triggerPreferences()
                        }
                    }
                }
            }
        }
    }
}
