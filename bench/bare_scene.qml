import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15

Rectangle {
    width: 360
    height: 480
    color: "#f4f6f8"
    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 10
        Text { text: "Bare window"; font.pixelSize: 24 }
        Label { text: "User name" }
        TextField { Layout.fillWidth: true }
        Label { text: "Password" }
        TextField { Layout.fillWidth: true; echoMode: TextInput.Password }
        Label { text: "Server address" }
        TextField { Layout.fillWidth: true }
        CheckBox { text: "Remember password" }
        Button { Layout.fillWidth: true; text: "Sign In" }
    }
}
