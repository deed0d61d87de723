import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// The proxy choice: no proxy, the system's proxy or the client's own proxy with its servers and ports, which are
// usable only while the client's own proxy is chosen.
FocusScope {
    id: control
    objectName: "settingsProxySelection"

    readonly property int settingsTextId: modelData.textId
    readonly property var settingsItem: modelData

    implicitHeight: content.height
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }
    Controls.ExclusiveGroup { id: mode }

    component ProxyRadio: Controls.RadioButton {
        width: content.width
        style: styles.settingsRadioButtonStyle
        exclusiveGroup: mode
    }

    component ProxyField: Velloro.TextField {
        property string boundProperty
        enabled: clientProxy.checked
        actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
        style: styles.settingsTextFieldStyle
        text: control.settingsItem[boundProperty]
        onEditingFinished: {
            if (text !== control.settingsItem[boundProperty])
                control.settingsItem[boundProperty] = text
        }
    }

    Column {
        id: content
        width: parent.width
        spacing: 5

        Velloro.TextLabel {
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: dornStyle.settingsDescriptionText
            text: control.settingsItem.description
        }

        ProxyRadio {
            id: noProxy
            objectName: "settingsNoProxy"
            focus: true
            text: qsTr("No proxy") + rootWindow.languageChangeProperty
            checked: control.settingsItem.noProxy
            onCheckedChanged: if (checked) control.settingsItem.noProxy = true
        }
        ProxyRadio {
            id: systemProxy
            objectName: "settingsSystemProxy"
            text: qsTr("Use system proxy") + rootWindow.languageChangeProperty
            checked: control.settingsItem.systemProxy
            onCheckedChanged: if (checked) control.settingsItem.systemProxy = true
        }
        ProxyRadio {
            id: clientProxy
            objectName: "settingsClientProxy"
            text: qsTr("Use client proxy") + rootWindow.languageChangeProperty
            checked: control.settingsItem.clientProxy
            onCheckedChanged: if (checked) control.settingsItem.clientProxy = true
            onClicked: if (checked) server.forceActiveFocus()
        }

        Row {
            width: parent.width
            spacing: 5
            ProxyField {
                id: server
                objectName: "settingsProxyServer"
                width: (parent.width - parent.spacing) * 0.75
                boundProperty: "server"
                placeholderText: qsTr("Web Proxy Server") + rootWindow.languageChangeProperty
                validator: RegExpValidator { regExp: control.settingsItem.validatorRegExp }
            }
            ProxyField {
                id: port
                objectName: "settingsProxyPort"
                width: (parent.width - parent.spacing) * 0.25
                boundProperty: "port"
                placeholderText: qsTr("Port") + rootWindow.languageChangeProperty
                validator: RegExpValidator { regExp: control.settingsItem.portValidatorRegExp }
            }
        }
        Row {
            width: parent.width
            spacing: 5
            ProxyField {
                id: secureServer
                objectName: "settingsProxySecureServer"
                width: (parent.width - parent.spacing) * 0.75
                boundProperty: "secureServer"
                placeholderText: qsTr("Secure Web Proxy Server") + rootWindow.languageChangeProperty
                validator: RegExpValidator { regExp: control.settingsItem.validatorRegExp }
            }
            ProxyField {
                id: securePort
                objectName: "settingsProxySecurePort"
                width: (parent.width - parent.spacing) * 0.25
                boundProperty: "securePort"
                placeholderText: qsTr("Port") + rootWindow.languageChangeProperty
                validator: RegExpValidator { regExp: control.settingsItem.portValidatorRegExp }
            }
        }
    }

    Connections {
        target: control.settingsItem
        function onNoProxyChanged(on) { if (on) noProxy.checked = true }
        function onSystemProxyChanged(on) { if (on) systemProxy.checked = true }
        function onClientProxyChanged(on) { if (on) clientProxy.checked = true }
        function onServerChanged(value) { server.text = value }
        function onPortChanged(value) { port.text = value }
        function onSecureServerChanged(value) { secureServer.text = value }
        function onSecurePortChanged(value) { securePort.text = value }
        function onActivated() { noProxy.forceActiveFocus() }
    }
}
