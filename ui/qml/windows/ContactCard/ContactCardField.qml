import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// One labelled field of the contact card. It reads its value from the contact property of its type, and writes
// the text back when the card saves (or, while a contact is being added, when the field loses the focus).
Item {
    id: field

    property int fieldType: -1
    property string fieldName: ""
    property bool fieldEditable: false
    property int fieldGroup: 0
    property bool firstOfGroup: false
    property bool bold: false
    property var styles: null

    property string value: ""
    readonly property bool addOrEdit: rootWindow.addMode || rootWindow.editMode
    readonly property bool isPhone: fieldType === FieldData.WorkPhoneField || fieldType === FieldData.ExtensionField
                                    || fieldType === FieldData.MobilePhoneField
                                    || fieldType === FieldData.PersonalPhoneField || fieldType === FieldData.PagerField
                                    || fieldType === FieldData.ConferencePhoneField
    readonly property bool editable: {
        if (fieldType === FieldData.JidField && rootWindow.xmppEnabled)
            return rootWindow.addMode && rootWindow.contact !== null && rootWindow.contact.jid === ""
        return addOrEdit && fieldEditable
    }
    readonly property bool validText: rootWindow.isValidFieldText(fieldType, input.text)
    readonly property bool shown: {
        if (addOrEdit)
            return true
        if (value === "")
            return false
        // A reading aid equal to the name it helps with says nothing new.
        if (fieldType === FieldData.HiraganaFirstNameField)
            return value !== rootWindow.fieldText(FieldData.FirstNameField)
        if (fieldType === FieldData.HiraganaLastNameField)
            return value !== rootWindow.fieldText(FieldData.LastNameField)
        return true
    }
    readonly property string text: input.text

    function reload() {
        value = rootWindow.fieldText(fieldType)
        input.text = value
    }
    // Writes the text into the contact; false when the field refuses it.
    function save() {
        if (!editable)
            return true
        if (!rootWindow.setFieldText(fieldType, input.text))
            return false
        value = rootWindow.fieldText(fieldType)
        return true
    }

    visible: shown
    width: parent ? parent.width : 0
    height: shown ? column.implicitHeight + column.y : 0

    Component.onCompleted: reload()

    Connections {
        target: rootWindow.contact
        ignoreUnknownSignals: true
        function onPropertiesChanged() {
            if (!input.activeFocus)
                field.reload()
        }
    }
    Connections {
        target: rootWindow
        function onContactChanged() { field.reload() }
        // After an import the values are the directory's.
        function onGroupingsChanged() {
            if (!input.activeFocus)
                field.reload()
        }
    }

    Column {
        id: column
        y: field.firstOfGroup ? 15 : 3
        width: parent.width
        spacing: 1

        Velloro.TextLabel {
            objectName: "fieldName"
            font.pixelSize: 10
            color: dornStyle.mediumText
            textFormat: Text.PlainText
            text: field.fieldName
        }
        Velloro.TextField {
            id: input
            objectName: "fieldInput"
            width: parent.width
            height: 22
            readOnly: !field.editable
            actionsHandler: textFieldActionsHandler
            maximumLength: 100
            font.family: dornStyle.fontFamily
            font.pixelSize: 12
            font.bold: field.bold
            style: field.styles ? (field.editable ? field.styles.dmUrlEditStyle : field.styles.textFieldStyle) : null
            onActiveFocusChanged: {
                if (activeFocus || !rootWindow.addMode || !rootWindow.syncingPossible)
                    return
                var looksUp = (field.fieldType === FieldData.JidField && rootWindow.xmppEnabled)
                              || field.fieldType === FieldData.EmailField
                              || field.fieldType === FieldData.WorkPhoneField
                              || field.fieldType === FieldData.ExtensionField
                if (looksUp && field.save())
                    rootWindow.trySyncing(field.fieldType)
            }
        }
        Velloro.TextLabel {
            objectName: "fieldError"
            visible: field.editable && !field.validText
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: dornStyle.settingsErrorText
            textFormat: Text.PlainText
            text: qsTr("A phone number takes digits, spaces and + * # ( ) , . - only.") + rootWindow.languageChangeProperty
        }
    }
}
