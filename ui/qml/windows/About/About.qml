import QtQuick 2.15
import QtQuick.Layouts 1.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The About window: the product in bold, its version, and a scrollable text with the rights line and the notices
// of the open-source components, grouped by licence. OK closes the window.
Rectangle {
    id: root
    width: 490
    height: 300
    color: dornStyle.whiteBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 6

        Velloro.TextLabel {
            objectName: "productName"
            text: rootWindow.productName
            font.bold: true
            font.pixelSize: 16
            color: dornStyle.darkText
        }
        Velloro.TextLabel {
            objectName: "versionInfo"
            text: rootWindow.versionInfo
            font.pixelSize: 12
            color: dornStyle.mediumText
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 4
            color: dornStyle.lightBackground
            border.color: dornStyle.lightDivider
            border.width: 1
            clip: true

            Flickable {
                id: notices
                objectName: "notices"
                anchors.fill: parent
                anchors.margins: 8
                contentWidth: width
                contentHeight: noticeColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: noticeColumn
                    width: notices.width - 12
                    spacing: 6

                    Velloro.TextLabel {
                        objectName: "rightsLine"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        font.pixelSize: 11
                        color: dornStyle.darkText
                        text: "\u00A9 " + rootWindow.buildYear + " " + rootWindow.organizationName
                              + ". " + qsTr("All rights reserved.") + rootWindow.languageChangeProperty
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: dornStyle.mediumDivider
                    }
                    Repeater {
                        model: [
                            { "title": qsTr("Components used under the GNU Lesser General Public License"),
                              "entries": [
                                  "Qt " + rootWindow.qtversionInfo + ", \u00A9 The Qt Company Ltd and other contributors, "
                                  + "licensed under the GNU LGPL version 3. Source code of Qt is available from "
                                  + "https://download.qt.io.",
                                  "QXmpp, \u00A9 the QXmpp developers, licensed under the GNU LGPL version 2.1 or later. "
                                  + "Source code is available from https://github.com/qxmpp-project/qxmpp."
                              ] },
                            { "title": qsTr("Components used under BSD-style licenses"),
                              "entries": [
                                  "Chromium, as part of Qt WebEngine, \u00A9 The Chromium Authors, licensed under a "
                                  + "BSD-style license."
                              ] },
                            { "title": qsTr("Components under their own licenses"),
                              "entries": [
                                  "The sounds, pictures and icons of " + rootWindow.productName + " are made for it "
                                  + "and licensed with it."
                              ] }
                        ]
                        delegate: Column {
                            width: noticeColumn.width
                            spacing: 2
                            Velloro.TextLabel {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                font.pixelSize: 11
                                font.bold: true
                                color: dornStyle.darkText
                                text: modelData.title + rootWindow.languageChangeProperty
                            }
                            Repeater {
                                model: modelData.entries
                                delegate: Velloro.TextLabel {
                                    width: noticeColumn.width
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: 11
                                    color: dornStyle.mediumText
                                    text: modelData
                                }
                            }
                        }
                    }
                }
            }

            Velloro.ScrollBar {
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                flickableArea: notices
                usedWithListView: false
            }
        }

        Velloro.TextButton {
            objectName: "okButton"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: Math.max(implicitWidth, 80)
            Layout.preferredHeight: 26
            text: qsTr("OK") + rootWindow.languageChangeProperty
            onClicked: rootWindow.close()
        }
    }
}
