import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import QtQuick.Layouts 1.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0 as Styles

// The item's description (12 pixels) over its child items as one exclusive group of radio buttons: plain ones, ones
// with a text field (on the same line or the next one) and ones with a check box under them.
Item {
    id: control
    objectName: "settingsRadioButtonGroup"

    readonly property var settingsItem: modelData

    implicitHeight: content.height
    enabled: modelData.enabled

    Styles.ControlStyles { id: styles }
    Controls.ExclusiveGroup { id: group }

    Column {
        id: content
        width: parent.width
        spacing: 5

        Item {
            width: 1
            height: 1
            visible: control.settingsItem.textId === SettingsItemTextId.WhenAMessageArrives
        }

        Velloro.TextLabel {
            width: parent.width
            visible: text.length > 0
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: dornStyle.settingsFeatureText
            text: control.settingsItem.description
        }

        Repeater {
            model: control.settingsItem.childItems
            delegate: Loader {
                id: entryLoader
                readonly property var entryItem: modelData
                readonly property int entryType: modelData ? modelData.type : -1
                width: content.width
                sourceComponent: entryType === 15 ? withEdit
                               : entryType === 16 ? withCheckBox
                               : entryType === 17 ? withEditOnNextLine
                               : entryType === 3 ? plain : null
                // Components of this file see the file, not the repeater's row: the row's item is handed over.
                onLoaded: item.entry = entryItem
                Component.onCompleted: {
                    if (sourceComponent === null)
                        console.log("no file for type: " + entryType)
                }
            }
        }
    }


    // A radio button bound to an item.
    component Radio: Controls.RadioButton {
        property var boundItem: null
        style: styles.settingsRadioButtonStyle
        exclusiveGroup: group
        enabled: boundItem ? boundItem.enabled : true
        text: boundItem ? boundItem.description : ""
        checked: boundItem ? boundItem.on : false
        onCheckedChanged: {
            if (boundItem && boundItem.on !== checked)
                boundItem.on = checked
        }
        Connections {
            target: boundItem
            function onOnChanged(on) { checked = on }
        }
    }

    // A text field bound to an item (the first child of a radio button with an edit).
    component Edit: FocusScope {
        id: edit
        property var boundItem: null
        property bool usable: true
        readonly property int settingsTextId: boundItem ? boundItem.textId : -1
        readonly property alias field: editField
        implicitHeight: editField.implicitHeight
        Velloro.TextField {
            id: editField
            objectName: "settingsRadioButtonEdit"
            width: parent.width
            focus: true
            actionsHandler: typeof textFieldActionsHandler !== "undefined" ? textFieldActionsHandler : null
            style: styles.settingsTextFieldStyle
            enabled: edit.usable && edit.boundItem !== null && edit.boundItem.enabled
            // Faded while its radio button is not the chosen one.
            opacity: enabled ? 1.0 : 0.5
            text: edit.boundItem ? edit.boundItem.value : ""
            placeholderText: edit.boundItem ? edit.boundItem.description : ""
            readOnly: edit.boundItem ? edit.boundItem.readOnly : false
            validator: RegExpValidator { regExp: edit.boundItem ? edit.boundItem.validatorRegExp : /.*/ }
            onEditingFinished: {
                if (edit.boundItem && !readOnly && text !== edit.boundItem.value)
                    edit.boundItem.value = text
            }
        }
        Connections {
            target: edit.boundItem
            function onValueChanged(value) { editField.text = value }
            function onActivated() { editField.forceActiveFocus() }
        }
    }

    Component {
        id: plain
        Radio {
            objectName: "settingsGroupRadioButton"
            property var entry: null
            boundItem: entry
        }
    }

    Component {
        id: withEdit
        Item {
            objectName: "settingsRadioButtonWithEdit"
            property var entry: null
            implicitHeight: Math.max(radio.implicitHeight, edit.implicitHeight)
            Radio {
                id: radio
                width: parent.width * 0.6
                anchors.verticalCenter: parent.verticalCenter
                boundItem: parent.entry
                onClicked: if (checked) edit.field.forceActiveFocus()
            }
            Edit {
                id: edit
                x: parent.width * 0.6
                width: parent.width * 0.4
                anchors.verticalCenter: parent.verticalCenter
                boundItem: parent.entry && parent.entry.childItems.length > 0 ? parent.entry.childItems[0] : null
                usable: radio.checked
            }
        }
    }

    Component {
        id: withEditOnNextLine
        Column {
            objectName: "settingsRadioButtonWithEditOnSeparateLine"
            property var entry: null
            spacing: 3
            Radio {
                id: radio
                width: parent.width
                boundItem: parent.entry
                onClicked: if (checked) edit.field.forceActiveFocus()
            }
            Edit {
                id: edit
                width: parent.width
                boundItem: parent.entry && parent.entry.childItems.length > 0 ? parent.entry.childItems[0] : null
                usable: radio.checked
            }
        }
    }

    Component {
        id: withCheckBox
        Column {
            id: checkBoxEntry
            objectName: "settingsRadioButtonWithCheckBox"
            property var entry: null
            spacing: 3
            Radio {
                id: radio
                width: parent.width
                boundItem: checkBoxEntry.entry
            }
            Controls.CheckBox {
                id: box
                objectName: "settingsRadioButtonCheckBox"
                readonly property var boundItem: checkBoxEntry.entry && checkBoxEntry.entry.childItems.length > 0
                                                 ? checkBoxEntry.entry.childItems[0] : null
                x: 11
                width: parent.width - 11
                style: styles.checkBoxStyle
                enabled: radio.checked
                text: boundItem ? boundItem.description : ""
                checked: boundItem ? boundItem.on : false
                onCheckedChanged: {
                    if (boundItem && boundItem.on !== checked)
                        boundItem.on = checked
                }
                Connections {
                    target: box.boundItem
                    function onOnChanged(on) { box.checked = on }
                }
            }
        }
    }
}
