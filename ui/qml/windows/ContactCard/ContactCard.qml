import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// The contact card: picture, name and availability, the contact's fields, and a footer with the communication
// buttons (viewing) or the buttons that add, edit, save, import and delete.
Velloro.Window {
    id: root
    objectName: "contactCard"
    width: 345
    height: 450
    color: dornStyle.whiteBackground
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.windowContext : 0

    readonly property QtObject person: rootWindow.contact
    readonly property QtObject presence: person && person.presence ? person.presence : null
    readonly property bool viewing: !rootWindow.addMode && !rootWindow.editMode
    // Bumped whenever the fields' visibility may have changed, so that the group spacing is worked out again.
    property int revision: 0
    readonly property bool allFieldsValid: {
        var ignored = revision
        for (var i = 0; i < fields.count; ++i) {
            var item = fields.itemAt(i)
            if (item && item.editable && !item.validText)
                return false
        }
        return true
    }

    // Every field the user changed writes its text into the contact; a field left as it was shown writes nothing,
    // so that data that reached the contact meanwhile (a directory import) is not overwritten by a stale text. The
    // texts are taken first: each write tells the fields that the contact changed, and a field not written yet
    // would read the contact's old value back.
    function saveDetails() {
        var entered = []
        for (var i = 0; i < fields.count; ++i) {
            var item = fields.itemAt(i)
            if (item && item.editable && item.text !== item.value)
                entered.push({ "type": item.fieldType, "text": item.text })
        }
        for (var j = 0; j < entered.length; ++j)
            rootWindow.setFieldText(entered[j].type, entered[j].text)
    }
    // Every field shows the contact's value again.
    function editCanceled() {
        for (var i = 0; i < fields.count; ++i) {
            var item = fields.itemAt(i)
            if (item)
                item.reload()
        }
        revision++
    }

    function isFirstOfGroup(index) {
        var ignored = revision
        var item = fields.itemAt(index)
        if (!item)
            return false
        for (var i = index - 1; i >= 0; --i) {
            var before = fields.itemAt(i)
            if (before && before.shown)
                return before.fieldGroup !== item.fieldGroup
        }
        return true
    }

    function firstPhoneWithNumber() {
        var ignored = revision
        var phones = [FieldData.WorkPhoneField, FieldData.ExtensionField, FieldData.MobilePhoneField,
                      FieldData.PersonalPhoneField]
        for (var i = 0; i < phones.length; ++i) {
            if (rootWindow.fieldText(phones[i]) !== "")
                return phones[i]
        }
        return -1
    }

    Connections {
        target: rootWindow
        function onGroupingsChanged() { root.revision++ }
        function onEditModeChanged() { root.revision++ }
        function onAddModeChanged() { root.revision++ }
        function onContactChanged() { root.revision++ }
    }
    Connections {
        target: root.person
        ignoreUnknownSignals: true
        function onPropertiesChanged() { root.revision++ }
    }

    ControlStyles { id: controlStyles }

    // Picture, name and availability.
    Item {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 76

        Image {
            id: avatar
            objectName: "cardAvatar"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            height: 56
            sourceSize.width: 56
            sourceSize.height: 56
            fillMode: Image.PreserveAspectFit
            source: root.presence ? root.presence.avatarId : "qrc:/presence/avatar.png"
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Velloro.TextLabel {
                objectName: "cardName"
                width: parent.width
                elide: Text.ElideRight
                font.pixelSize: 15
                font.bold: true
                color: dornStyle.darkText
                textFormat: Text.PlainText
                text: rootWindow.addMode ? qsTr("New Contact") + rootWindow.languageChangeProperty
                                         : (root.person ? root.person.name : "")
            }
            Velloro.TextLabel {
                objectName: "cardAvailability"
                visible: text !== ""
                font.pixelSize: 11
                color: dornStyle.mediumText
                textFormat: Text.PlainText
                text: presenceHelper && root.presence && root.presence.internalPresence > 0
                      ? presenceHelper.availabilityText(root.presence.internalPresence) : ""
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: dornStyle.lightDivider
        }
    }

    Controls.ScrollView {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        style: controlStyles.scrollViewStyle
        flickableItem.interactive: true

        Column {
            id: fieldColumn
            objectName: "fieldColumn"
            x: 12
            width: scroller.viewport.width - 24
            bottomPadding: 10

            Repeater {
                id: fields
                objectName: "fields"
                model: rootWindow.fieldsModel
                delegate: ContactCardField {
                    objectName: "field_" + model.fieldType
                    fieldType: model.fieldType
                    fieldName: model.fieldName
                    fieldEditable: model.fieldEditable
                    fieldGroup: model.fieldGroup
                    styles: controlStyles
                    firstOfGroup: root.isFirstOfGroup(index)
                    bold: root.firstPhoneWithNumber() === model.fieldType
                    onShownChanged: root.revision++
                    onValidTextChanged: root.revision++
                }
            }
        }
    }

    // Communication buttons while viewing; the buttons of the mode otherwise.
    Rectangle {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: importRow.visible ? 84 : 50
        color: dornStyle.lightBackground

        Velloro.CommunicationButtons {
            objectName: "cardCommunicationButtons"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.top: parent.top
            anchors.topMargin: 9
            visible: root.viewing
            model: rootWindow.actionsProvider
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.top: parent.top
            anchors.topMargin: 11
            spacing: 6

            Velloro.TextButton {
                objectName: "editButton"
                visible: root.viewing && !rootWindow.readOnlyMode
                height: 28
                text: qsTr("Edit") + rootWindow.languageChangeProperty
                onClicked: rootWindow.editMode = true
            }
            Velloro.TextButton {
                objectName: "deleteButton"
                visible: root.viewing && !rootWindow.readOnlyMode
                height: 28
                color: dornStyle.declineButton
                text: qsTr("Delete") + rootWindow.languageChangeProperty
                onClicked: rootWindow.deleteContact()
            }
            Velloro.TextButton {
                objectName: "saveButton"
                visible: rootWindow.editMode && !rootWindow.addMode
                enabled: root.allFieldsValid
                height: 28
                text: qsTr("Save") + rootWindow.languageChangeProperty
                onClicked: rootWindow.saveDetails()
            }
            Velloro.TextButton {
                objectName: "addButton"
                visible: rootWindow.addMode
                enabled: root.allFieldsValid
                height: 28
                text: qsTr("Add Contact") + rootWindow.languageChangeProperty
                onClicked: {
                    root.saveDetails()
                    rootWindow.addContact()
                }
            }
            Velloro.TextButton {
                objectName: "cancelButton"
                visible: rootWindow.editMode || rootWindow.addMode
                height: 28
                color: dornStyle.declineButton
                text: qsTr("Cancel") + rootWindow.languageChangeProperty
                onClicked: {
                    if (rootWindow.addMode)
                        rootWindow.close()
                    else
                        rootWindow.cancelEdit()
                }
            }
        }

        Velloro.TextButton {
            id: importRow
            objectName: "importButton"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.viewing && rootWindow.importFromDirectoryPossible
            height: 26
            text: qsTr("Import The Directory Information to Profile") + rootWindow.languageChangeProperty
            onClicked: rootWindow.importFromDirectory()
        }
    }
}
