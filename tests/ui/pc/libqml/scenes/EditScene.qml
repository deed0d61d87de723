import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// Two text fields of the control library that report themselves to the window's edit actions.
Rectangle {
    width: 320
    height: 120

    Column {
        anchors.centerIn: parent
        spacing: 8
        Velloro.TextField {
            objectName: "source"
            width: 200
            text: "sip:anna@example.org"
            actionsHandler: textFieldActionsHandler
        }
        Velloro.TextField {
            objectName: "target"
            width: 200
            actionsHandler: textFieldActionsHandler
        }
    }
}
