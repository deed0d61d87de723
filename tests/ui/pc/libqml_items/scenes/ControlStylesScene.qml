import QtQuick 2.3
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Velloro.Styles 2.0

// Every style of the control styles module on a control of its kind.
Rectangle {
    id: scene
    width: 480
    height: 630
    color: dornStyle.whiteBackground

    ControlStyles { id: controlStyles }

    Column {
        x: 12
        y: 12
        width: scene.width - 24
        spacing: 6

        TextField {
            objectName: "presenceRuleForwardEdit"
            width: 220
            text: "+49 30 1234 567"
            style: controlStyles.presenceRuleForwardEditStyle
        }
        TextField {
            objectName: "dmUrlEdit"
            width: 220
            placeholderText: "Device management address"
            style: controlStyles.dmUrlEditStyle
        }
        TextField {
            objectName: "passwordEdit"
            width: 220
            echoMode: TextInput.Password
            text: "secret"
            style: controlStyles.passwordEditStyle
        }
        TextField {
            objectName: "textField"
            width: 220
            placeholderText: "Search"
            style: controlStyles.textFieldStyle
        }
        TextField {
            objectName: "nativeTextField"
            width: 220
            text: "Native look"
            style: controlStyles.nativeTextFieldStyle
        }
        TextArea {
            objectName: "textArea"
            width: 300
            height: 60
            text: "First line of a longer note\nSecond line\nThird line\nFourth line\nFifth line\nSixth line"
            style: controlStyles.textAreaStyle
        }
        Row {
            spacing: 6
            ComboBox {
                objectName: "contactSelection"
                width: 140
                model: ["Anna Berg", "Bert Cole"]
                style: controlStyles.contactSelectionComboBoxStyle
            }
            ComboBox {
                objectName: "contactSelectionWithoutMenu"
                width: 140
                model: ["Anna Berg"]
                menu: null
                style: controlStyles.contactSelectionComboBoxStyle
            }
            ComboBox {
                objectName: "loginWindowComboBox"
                width: 140
                model: ["demo@halvor.example"]
                style: controlStyles.loginWindowComboBoxStyle
            }
        }
        Button {
            id: signinButton
            objectName: "signinButton"
            width: 140
            height: 30
            text: "Sign In"
            style: controlStyles.signinButtonStyle
        }
        ScrollView {
            objectName: "scrollView"
            width: 220
            height: 60
            style: controlStyles.scrollViewStyle
            Column {
                Repeater {
                    model: 8
                    Text {
                        text: "Entry " + (index + 1)
                        renderType: controlStyles.renderType
                        font.family: dornStyle.fontFamily
                    }
                }
            }
        }
        Switch {
            objectName: "settingsSwitch"
            checked: true
            style: controlStyles.settingsSwitchStyle
        }
        ComboBox {
            objectName: "settingsComboBox"
            model: ["Automatic", "Manual"]
            style: controlStyles.settingsComboBoxStyle
        }
        Row {
            spacing: 6
            Button {
                objectName: "primaryButton"
                text: "Save"
                style: controlStyles.settingsButtonPrimaryStyle
            }
            Button {
                objectName: "otherPrimaryButton"
                text: "Apply"
                style: controlStyles.settingsButtonPrimaryStyle
            }
            Button {
                objectName: "secondaryButton"
                text: "Cancel"
                style: controlStyles.settingsButtonSecondaryStyle
            }
        }
        CheckBox {
            objectName: "checkedBox"
            width: 300
            checked: true
            text: "Show a notification for every incoming chat message, also while the window is active"
            style: controlStyles.checkBoxStyle
        }
        CheckBox {
            objectName: "uncheckedBox"
            enabled: false
            text: "Disabled choice"
            style: controlStyles.checkBoxStyle
        }
        ExclusiveGroup { id: ringChoice }
        RadioButton {
            objectName: "checkedRadio"
            exclusiveGroup: ringChoice
            checked: true
            text: "Ring on this computer"
            style: controlStyles.settingsRadioButtonStyle
        }
        RadioButton {
            objectName: "uncheckedRadio"
            exclusiveGroup: ringChoice
            text: "Ring on the desk phone"
            style: controlStyles.settingsRadioButtonStyle
        }
        TextField {
            objectName: "settingsTextField"
            width: 220
            text: "sip.halvor.example"
            style: controlStyles.settingsTextFieldStyle
        }
        TextField {
            objectName: "settingsCallForwardingTextField"
            width: 220
            text: "+49 30 7654 321"
            style: controlStyles.settingsCallForwardingTextFieldStyle
        }
        TextField {
            objectName: "settingsSelectableLabel"
            width: 220
            readOnly: true
            text: "Version 21.5.0"
            style: controlStyles.settingsSelectableLabelStyle
        }
    }
}
