import QtQuick 2.3
import Velloro 2.0
import Velloro.Controls 2.0

Window {
    objectName: "root"
    width: 480
    height: 320
    color: "#ffffff"
    menuModel: testModel
    windowContext: 1

    Text { objectName: "content"; text: "content"; anchors.centerIn: parent }
}
