import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.1
import Velloro 2.0

// One shared set of looks for the Qt Quick Controls 1 editors, buttons and choosers of the program. Every colour
// and font comes from the theme (dornStyle), so a theme change restyles every control at once. A scene declares
// its own instance and sets a control's style to one of the components below.
QtObject {
    id: controlStyles

    property bool isOsx: Qt.platform.os === "osx"
    property int renderType: isOsx ? Text.QtRendering : Text.NativeRendering

    property Component presenceRuleForwardEditStyle: TextFieldStyle {
        renderType: controlStyles.renderType
        textColor: dornStyle.inputFieldText
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        padding.left: 6
        background: Rectangle {
            color: dornStyle.inputFieldBackground
            border.color: dornStyle.mediumDivider
            border.width: 1
            radius: 5
        }
    }

    property Component dmUrlEditStyle: TextFieldStyle {
        renderType: controlStyles.renderType
        textColor: dornStyle.inputFieldText
        placeholderTextColor: dornStyle.inputFieldPlaceholder
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        padding.left: 6
        background: Rectangle {
            color: dornStyle.inputFieldBackground
            border.color: dornStyle.loginDivider
            border.width: 1
            radius: 5
        }
    }

    property Component passwordEditStyle: TextFieldStyle {
        renderType: controlStyles.renderType
        textColor: dornStyle.inputFieldText
        placeholderTextColor: dornStyle.inputFieldPlaceholder
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        padding.left: 6
        padding.top: 6
        passwordCharacter: "\u25CF"
        background: Rectangle {
            color: dornStyle.transparentBackground
            border.width: 0
        }
    }

    property Component textFieldStyle: TextFieldStyle {
        renderType: controlStyles.renderType
        textColor: dornStyle.inputFieldText
        placeholderTextColor: dornStyle.inputFieldPlaceholder
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        background: Rectangle {
            color: dornStyle.transparentBackground
        }
    }

    property Component nativeTextFieldStyle: TextFieldStyle {
        renderType: controlStyles.renderType
    }

    property Component textAreaStyle: TextAreaStyle {
        renderType: controlStyles.renderType
        textColor: dornStyle.blackText
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        backgroundColor: dornStyle.inputFieldBackground
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        textMargin: 0

        transientScrollBars: true
        frame: Item {}
        scrollBarBackground: Item {
            objectName: "transientScrollBarBackground"
            property bool sticky: false
            property bool hovered: styleData.hovered
            implicitWidth: 9
            implicitHeight: 9
            clip: true
            opacity: 0.5
            visible: sticky
            onHoveredChanged: if (hovered) sticky = true
            onVisibleChanged: if (!visible) sticky = false
        }
        handle: Item {
            implicitWidth: 10
            implicitHeight: 10
            Rectangle {
                color: dornStyle.sliderColor
                radius: 3
                opacity: 0.7
                anchors.margins: 2
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.top: styleData.horizontal ? undefined : parent.top
                anchors.left: styleData.horizontal ? parent.left : undefined
                width: styleData.horizontal ? parent.width - 4 : 6
                height: styleData.horizontal ? 6 : parent.height - 4
                Behavior on width { enabled: !styleData.horizontal; NumberAnimation { duration: 100 } }
                Behavior on height { enabled: styleData.horizontal; NumberAnimation { duration: 100 } }
            }
        }
    }

    property Component contactSelectionComboBoxStyle: ComboBoxStyle {
        id: contactSelectionComboBox
        renderType: controlStyles.renderType
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        textColor: dornStyle.inputFieldText
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        padding.left: controlStyles.isOsx ? -12 : 6
        background: Item {
            implicitHeight: 25
            Image {
                objectName: "comboBoxArrow"
                source: "qrc:/ar6.png"
                width: 11
                height: 11
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: contactSelectionComboBox.dropDownButtonWidth / 2
                visible: contactSelectionComboBox.control.menu !== null
                opacity: contactSelectionComboBox.control.enabled ? 1 : 0.3
            }
        }
        __editor: Item {
            implicitWidth: 100
            implicitHeight: 25
            clip: true
        }
    }

    property Component loginWindowComboBoxStyle: ComboBoxStyle {
        id: loginWindowComboBox
        renderType: controlStyles.renderType
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        textColor: dornStyle.inputFieldText
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        padding.left: controlStyles.isOsx ? -8 : 6
        background: Item {
            implicitHeight: 25
            Image {
                objectName: "comboBoxArrow"
                source: "qrc:/ar6.png"
                width: 11
                height: 11
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: loginWindowComboBox.dropDownButtonWidth / 2
                visible: loginWindowComboBox.control.menu !== null
                opacity: loginWindowComboBox.control.enabled ? 1 : 0.3
            }
        }
        __editor: Item {
            implicitWidth: 100
            implicitHeight: 25
            clip: true
        }
    }

    // Styles the scene's button with the id "signinButton": the scene must declare it.
    property Component signinButtonStyle: ButtonStyle {
        background: Rectangle {
            objectName: "signinButtonBackground"
            color: signinButton.hovered ? dornStyle.hoverButton : dornStyle.defaultButton
            opacity: signinButton.enabled ? 1.0 : 0.40
        }
        label: Item {
            implicitWidth: signinLabel.implicitWidth + 10
            implicitHeight: signinLabel.implicitHeight
            Controls.Label {
                id: signinLabel
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                renderType: controlStyles.renderType
                font.family: dornStyle.fontFamily
                font.pixelSize: 11
                color: dornStyle.whiteText
                text: signinButton.text
            }
        }
    }

    property Component scrollViewStyle: ScrollViewStyle {
        transientScrollBars: true
        frame: Item {}
        scrollBarBackground: Item {
            objectName: "transientScrollBarBackground"
            property bool sticky: false
            property bool hovered: styleData.hovered
            implicitWidth: 9
            implicitHeight: 9
            clip: true
            opacity: 0.5
            visible: sticky
            onHoveredChanged: if (hovered) sticky = true
            onVisibleChanged: if (!visible) sticky = false
        }
        handle: Item {
            implicitWidth: 10
            implicitHeight: 10
            Rectangle {
                color: dornStyle.sliderColor
                radius: 3
                opacity: 0.7
                anchors.margins: 2
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.top: styleData.horizontal ? undefined : parent.top
                anchors.left: styleData.horizontal ? parent.left : undefined
                width: styleData.horizontal ? parent.width - 4 : 6
                height: styleData.horizontal ? 6 : parent.height - 4
                Behavior on width { enabled: !styleData.horizontal; NumberAnimation { duration: 100 } }
                Behavior on height { enabled: styleData.horizontal; NumberAnimation { duration: 100 } }
            }
        }
    }

    property Component settingsSwitchStyle: SwitchStyle {
        id: settingsSwitch
        handle: Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: width / 2
            color: settingsSwitch.control.checked ? dornStyle.settingsSwitchIndicatorOn
                                                  : dornStyle.settingsSwitchIndicatorOff
        }
        groove: Item {
            implicitWidth: 25
            implicitHeight: 10
            Rectangle {
                width: parent.width
                height: parent.height / 2
                anchors.verticalCenter: parent.verticalCenter
                radius: height / 2
                color: settingsSwitch.control.checked ? dornStyle.settingsSwitchLineOn : dornStyle.settingsSwitchLineOff
            }
        }
    }

    property Component settingsComboBoxStyle: ComboBoxStyle {
        id: settingsComboBox
        renderType: controlStyles.renderType
        font.pixelSize: 10
        font.family: dornStyle.fontFamily
        font.underline: false
        textColor: dornStyle.settingsDropdownText
        background: Rectangle {
            implicitWidth: 125
            implicitHeight: 25
            color: dornStyle.settingsDropdownBackground
            border.color: dornStyle.settingsFocusIndicator
            border.width: settingsComboBox.control.activeFocus ? 1 : 0
            radius: 4
            Text {
                text: "\u25BC"
                renderType: controlStyles.renderType
                font.pixelSize: 8
                color: dornStyle.settingsDropdownText
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: settingsComboBox.dropDownButtonWidth / 2
            }
        }
    }

    property Component settingsButtonPrimaryStyle: ButtonStyle {
        id: settingsButtonPrimary
        background: Rectangle {
            objectName: "settingsButtonPrimaryBackground"
            implicitWidth: 40
            implicitHeight: 25
            border.color: dornStyle.settingsFocusIndicator
            border.width: settingsButtonPrimary.control.activeFocus ? 1 : 0
            radius: 4
            color: settingsButtonPrimary.control.hovered ? Qt.darker(dornStyle.settingsButtonPrimary)
                                                         : dornStyle.settingsButtonPrimary
        }
        label: Item {
            implicitWidth: primaryLabel.implicitWidth + 10
            implicitHeight: primaryLabel.implicitHeight
            Controls.Label {
                id: primaryLabel
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                renderType: controlStyles.renderType
                font.family: dornStyle.fontFamily
                font.pixelSize: 11
                color: dornStyle.whiteText
                text: settingsButtonPrimary.control.text
            }
        }
    }

    property Component settingsButtonSecondaryStyle: ButtonStyle {
        id: settingsButtonSecondary
        background: Rectangle {
            objectName: "settingsButtonSecondaryBackground"
            implicitWidth: 40
            implicitHeight: 25
            border.color: dornStyle.settingsFocusIndicator
            border.width: settingsButtonSecondary.control.activeFocus ? 1 : 0
            radius: 4
            color: settingsButtonSecondary.control.hovered ? Qt.darker(dornStyle.settingsButtonSecondary)
                                                           : dornStyle.settingsButtonSecondary
        }
        label: Item {
            implicitWidth: secondaryLabel.implicitWidth + 10
            implicitHeight: secondaryLabel.implicitHeight
            Controls.Label {
                id: secondaryLabel
                anchors.fill: parent
                anchors.leftMargin: 5
                anchors.rightMargin: 5
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                renderType: controlStyles.renderType
                font.family: dornStyle.fontFamily
                font.pixelSize: 11
                color: dornStyle.blackText
                text: settingsButtonSecondary.control.text
            }
        }
    }

    property Component checkBoxStyle: CheckBoxStyle {
        id: checkBox
        label: Controls.Label {
            text: checkBox.control.text
            wrapMode: Text.WordWrap
            renderType: controlStyles.renderType
            font.family: dornStyle.fontFamily
            font.pixelSize: 11
            color: dornStyle.settingsListOptions
            opacity: checkBox.control.enabled ? 1.0 : 0.5
        }
        indicator: Rectangle {
            objectName: "checkBoxIndicator"
            implicitWidth: 13
            implicitHeight: 13
            radius: 4
            opacity: checkBox.control.enabled ? 1.0 : 0.5
            border.color: dornStyle.settingsFocusIndicator
            border.width: checkBox.control.activeFocus ? 1 : 0
            color: checkBox.control.checked ? dornStyle.settingsCheckboxOn : dornStyle.settingsCheckboxOff
            // The tick: a bar turned by 45 degrees whose top-left corner is covered, so that two strokes show.
            Rectangle {
                visible: checkBox.control.checked
                width: 5
                height: 9
                rotation: 45
                anchors.centerIn: parent
                color: dornStyle.settingsCheckboxCheck
                Rectangle {
                    x: 0
                    y: 0
                    width: 3
                    height: 7
                    color: dornStyle.settingsCheckboxOn
                }
            }
        }
        panel: Item {
            implicitWidth: Math.max(checkBoxBackground.implicitWidth,
                                    checkBoxRow.implicitWidth + checkBox.padding.left + checkBox.padding.right)
            implicitHeight: Math.max(checkBoxBackground.implicitHeight,
                                     checkBoxLabel.implicitHeight + checkBox.padding.top + checkBox.padding.bottom,
                                     checkBoxIndicator.implicitHeight + checkBox.padding.top + checkBox.padding.bottom)
            baselineOffset: checkBoxLabel.item ? checkBox.padding.top + checkBoxLabel.item.baselineOffset : 0

            Loader {
                id: checkBoxBackground
                sourceComponent: checkBox.background
                anchors.fill: parent
            }
            RowLayout {
                id: checkBoxRow
                anchors.fill: parent
                anchors.leftMargin: checkBox.padding.left
                anchors.rightMargin: checkBox.padding.right
                anchors.topMargin: checkBox.padding.top
                anchors.bottomMargin: checkBox.padding.bottom
                spacing: checkBox.spacing
                Loader {
                    id: checkBoxIndicator
                    Layout.alignment: Qt.AlignTop
                    sourceComponent: checkBox.indicator
                }
                // The label sits one pixel lower than the indicator's top.
                Item {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    implicitWidth: checkBoxLabel.implicitWidth
                    implicitHeight: checkBoxLabel.implicitHeight + 1
                    Loader {
                        id: checkBoxLabel
                        y: 1
                        width: parent.width
                        sourceComponent: checkBox.label
                    }
                }
            }
        }
    }

    property Component settingsRadioButtonStyle: RadioButtonStyle {
        id: radioButton
        label: Controls.Label {
            text: radioButton.control.text
            wrapMode: Text.WordWrap
            renderType: controlStyles.renderType
            font.family: dornStyle.fontFamily
            font.pixelSize: 11
            color: dornStyle.settingsListOptions
        }
        indicator: Rectangle {
            objectName: "radioButtonIndicator"
            implicitWidth: 11
            implicitHeight: 11
            radius: width / 2
            color: dornStyle.transparentBackground
            border.width: 1
            border.color: radioButton.control.activeFocus ? dornStyle.settingsFocusIndicator
                        : radioButton.control.checked ? dornStyle.settingsRadioButtonOn
                                                      : dornStyle.settingsRadioButtonOff
            Rectangle {
                visible: radioButton.control.checked
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                radius: width / 2
                color: dornStyle.settingsRadioButtonOn
            }
        }
        panel: Item {
            implicitWidth: Math.max(radioButtonBackground.implicitWidth,
                                    radioButtonRow.implicitWidth + radioButton.padding.left + radioButton.padding.right)
            implicitHeight: Math.max(radioButtonBackground.implicitHeight,
                                     radioButtonLabel.implicitHeight + radioButton.padding.top + radioButton.padding.bottom,
                                     radioButtonIndicator.implicitHeight + radioButton.padding.top + radioButton.padding.bottom)
            baselineOffset: radioButtonLabel.item ? radioButton.padding.top + radioButtonLabel.item.baselineOffset : 0

            Loader {
                id: radioButtonBackground
                sourceComponent: radioButton.background
                anchors.fill: parent
            }
            RowLayout {
                id: radioButtonRow
                anchors.fill: parent
                anchors.leftMargin: radioButton.padding.left
                anchors.rightMargin: radioButton.padding.right
                anchors.topMargin: radioButton.padding.top
                anchors.bottomMargin: radioButton.padding.bottom
                spacing: radioButton.spacing
                // The indicator sits one pixel lower than the label's top.
                Item {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: radioButtonIndicator.implicitWidth
                    implicitHeight: radioButtonIndicator.implicitHeight + 1
                    Loader {
                        id: radioButtonIndicator
                        y: 1
                        sourceComponent: radioButton.indicator
                    }
                }
                Loader {
                    id: radioButtonLabel
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    sourceComponent: radioButton.label
                }
            }
        }
    }

    property Component settingsTextFieldStyle: TextFieldStyle {
        id: settingsTextField
        renderType: controlStyles.renderType
        textColor: dornStyle.settingsInputFieldText
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        font.pixelSize: 10
        font.family: dornStyle.fontFamily
        font.underline: false
        padding.left: 8
        padding.right: 8
        background: Rectangle {
            implicitHeight: 20
            color: dornStyle.settingsInputFieldBackground
            border.color: dornStyle.settingsFocusIndicator
            border.width: settingsTextField.control.activeFocus ? 1 : 0
            radius: height / 2
        }
    }

    property Component settingsCallForwardingTextFieldStyle: TextFieldStyle {
        id: settingsCallForwardingTextField
        renderType: controlStyles.renderType
        textColor: dornStyle.settingsInputFieldText
        selectionColor: dornStyle.activeBackground
        selectedTextColor: dornStyle.whiteText
        font.pixelSize: 9
        font.family: dornStyle.fontFamily
        font.underline: false
        padding.left: 8
        padding.right: 8
        background: Rectangle {
            implicitHeight: 20
            color: dornStyle.settingsInputFieldBackground
            border.color: dornStyle.settingsFocusIndicator
            border.width: settingsCallForwardingTextField.control.activeFocus ? 1 : 0
            radius: height / 2
        }
    }

    // A read-only field that looks like a label, so that its text can be selected and copied.
    property Component settingsSelectableLabelStyle: TextFieldStyle {
        renderType: controlStyles.renderType
        font.pixelSize: 12
        font.family: dornStyle.fontFamily
        font.underline: false
        textColor: dornStyle.settingsListOptions
        padding.left: 0
        padding.right: 0
        background: Rectangle {
            color: dornStyle.transparentBackground
        }
    }
}
