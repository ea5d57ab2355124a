import QtQuick

// A row of People.model with its roles as required properties: a file of its own, as
// Qt 6.4 casts no item to an inline component.
Item {
    required property string id
    required property string name
    required property string initials
    required property string nextBirthdayText
    required property string birthDateText
    required property date birthDate
    required property int daysUntil
    required property string accessibleName
    // The id where a plain Item can hand it out.
    objectName: id
}
