import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro
import Velloro.Styles 2.0

// The end-user agreement: the text, "I Agree" (the first press scrolls to the end of the text, the next one
// accepts) and "Cancel", which asks before it ends the set-up.
Rectangle {
    id: root
    objectName: "eulaPage"

    signal licenceAccepted()
    signal closeClicked()

    property int agreePresses: 0

    // "I Agree" from the keyboard: Return does what the button does.
    function agree() {
        agreePresses++
        if (agreePresses === 1)
            agreement.scrollToEnd()
        else
            licenceAccepted()
    }

    focus: true
    Keys.onReturnPressed: if (!confirmation.visible) agree()
    Keys.onEnterPressed: if (!confirmation.visible) agree()

    width: 625
    height: 450
    color: dornStyle.whiteBackground

    ControlStyles { id: controlStyles }

    Velloro.TextLabel {
        id: heading
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        font.pixelSize: 14
        font.bold: true
        color: dornStyle.darkText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        text: qsTr("Please read the following license agreement carefully.") + rootWindow.languageChangeProperty
    }

    Rectangle {
        id: frame
        anchors.top: heading.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 12
        color: dornStyle.inputFieldBackground
        border.color: dornStyle.mediumDivider
        border.width: 1
    }

    Controls.TextArea {
        id: agreement
        objectName: "agreementText"
        anchors.fill: frame
        anchors.margins: 6
        readOnly: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        style: controlStyles.textAreaStyle
        text: qsTr("EULA") + rootWindow.languageChangeProperty

        function scrollToEnd() {
            flickableItem.contentY = Math.max(0, flickableItem.contentHeight - flickableItem.height)
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 10

        Velloro.TextButton {
            objectName: "agreeButton"
            width: Math.max(implicitWidth, 90)
            height: 28
            text: qsTr("I Agree") + rootWindow.languageChangeProperty
            onClicked: root.agree()
        }
        Velloro.TextButton {
            objectName: "cancelButton"
            width: Math.max(implicitWidth, 90)
            height: 28
            color: dornStyle.declineButton
            text: qsTr("Cancel") + rootWindow.languageChangeProperty
            onClicked: confirmation.visible = true
        }
    }

    // Asks before the set-up ends.
    Rectangle {
        id: confirmation
        objectName: "confirmation"
        anchors.fill: parent
        visible: false
        color: "#80000000"
        z: 10

        MouseArea { anchors.fill: parent }

        Rectangle {
            anchors.centerIn: parent
            width: 360
            height: 140
            radius: 4
            color: dornStyle.whiteBackground
            border.color: dornStyle.mediumDivider

            Velloro.TextLabel {
                id: confirmationTitle
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 14
                font.pixelSize: 13
                font.bold: true
                color: dornStyle.darkText
                text: qsTr("Confirmation") + rootWindow.languageChangeProperty
            }
            Velloro.TextLabel {
                objectName: "confirmationText"
                anchors.top: confirmationTitle.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 14
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: dornStyle.darkText
                textFormat: Text.PlainText
                text: qsTr("Are you sure you want to quit %1 Setup?").arg(rootWindow.productName)
                      + rootWindow.languageChangeProperty
            }
            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 14
                spacing: 10
                Velloro.TextButton {
                    objectName: "confirmYes"
                    width: 70
                    height: 26
                    text: qsTr("Yes") + rootWindow.languageChangeProperty
                    onClicked: {
                        confirmation.visible = false
                        root.closeClicked()
                    }
                }
                Velloro.TextButton {
                    objectName: "confirmNo"
                    width: 70
                    height: 26
                    color: dornStyle.declineButton
                    text: qsTr("No") + rootWindow.languageChangeProperty
                    onClicked: confirmation.visible = false
                }
            }
        }
    }
}
