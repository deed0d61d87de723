.pragma library

// The control file of each settings item type; the kinds without an entry have no control of their own (10 has
// none at all, 15 to 17 appear only inside a radio-button group).
var files = {
    0: "SettingsSwitch.qml", 1: "SettingsCheckBox.qml", 2: "SettingsRadioButtonGroup.qml",
    3: "SettingsRadioButton.qml", 4: "SettingsComboBox.qml", 5: "SettingsButton.qml", 6: "SettingsLabel.qml",
    7: "SettingsLink.qml", 8: "SettingsTextField.qml", 9: "SettingsPasswordTextField.qml",
    11: "SettingsLevelIndicator.qml", 12: "SettingsSideBySideItems.qml", 13: "SettingsColumn.qml",
    14: "SettingsSwitchWithColumn.qml", 18: "SettingsCorvaneAnywhereLocation.qml",
    19: "SettingsCredentials.qml", 20: "SettingsButtonSecondary.qml", 21: "SettingsCallForwarding.qml",
    22: "SettingsProxySelection.qml", 23: "SettingsSimultaneousRingDetail.qml",
    24: "SettingsNumberOfRingsComboBox.qml", 25: "SettingsSelectableLabel.qml"
}

// The kinds a side-by-side row shows.
var inRow = [0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 13, 14, 20]

function fileFor(type, sideBySide) {
    if (sideBySide && inRow.indexOf(type) < 0)
        return ""
    return files[type] !== undefined ? files[type] : ""
}
