// Loads the reference tonal-spot schemes of tests/data: each case a seed, a
// brightness and the ARGB value of every role, as produced by the reference
// implementation of dynamic colour.
#pragma once

#include "theme/color_scheme.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestova::testing {

// Turns a JSON data file into plain structs that parameterized tests take as their values. The
// loader walks the file's cases and sends each seed and role value through one parser; an
// unreadable file, bad JSON, a malformed colour or an unknown brightness throws, so no partial
// list is returned. The printer gives failing cases a short label.
struct ReferenceScheme {
    Argb seed = 0;
    Brightness brightness = Brightness::Light;
    std::map<std::string, Argb> roles;
};

// A JSON value that is not a string becomes an empty string here and throws, as does a number too
// large for 32 bits.
inline Argb parseArgb(const QJsonValue &value)
{
    bool ok = false;
    const uint argb = value.toString().toUInt(&ok, 16); // accepts the 0x prefix
    if (!ok)
        throw std::runtime_error("not an ARGB value: " + value.toString().toStdString());
    return argb;
}

inline std::vector<ReferenceScheme> loadReferenceSchemes()
{
    // The directory macro must expand to a string literal, since it is joined to the file name at
    // compile time.
    QFile file(QStringLiteral(KESTOVA_TEST_DATA_DIR "/m3-tonal-spot-schemes.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (document.isNull())
        throw std::runtime_error("bad JSON: " + error.errorString().toStdString());

    std::vector<ReferenceScheme> schemes;
    // A missing "cases" array reads as empty and yields an empty list without an exception.
    for (const QJsonValue &item : document.object().value(QStringLiteral("cases")).toArray()) {
        const QJsonObject object = item.toObject();
        ReferenceScheme scheme;
        scheme.seed = parseArgb(object.value(QStringLiteral("seed")));
        const QString brightness = object.value(QStringLiteral("brightness")).toString();
        if (brightness != QStringLiteral("light") && brightness != QStringLiteral("dark"))
            throw std::runtime_error("bad brightness: " + brightness.toStdString());
        scheme.brightness
            = brightness == QStringLiteral("dark") ? Brightness::Dark : Brightness::Light;
        const QJsonObject roles = object.value(QStringLiteral("roles")).toObject();
        for (auto it = roles.begin(); it != roles.end(); ++it)
            scheme.roles[it.key().toStdString()] = parseArgb(it.value());
        schemes.push_back(std::move(scheme));
    }
    return schemes;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReferenceScheme. Seed 0 in light prints as "00000000 light".
inline void PrintTo(const ReferenceScheme &scheme, std::ostream *out)
{
    char seed[16];
    std::snprintf(seed, sizeof seed, "%08X", scheme.seed);
    *out << seed << (scheme.brightness == Brightness::Dark ? " dark" : " light");
}

} // namespace kestova::testing
