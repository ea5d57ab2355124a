import QtQuick
import QtQuick.Controls

// The application root: one window whose pages live in a single navigator.
ApplicationWindow {
    id: window

    width: 480
    height: 800
    visible: true
    title: "Kestova"
}
