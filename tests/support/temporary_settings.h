// The settings model, the saved people, their files and their reminders over a store in a
// temporary folder, for view tests and galleries to provide as the GeneralSettings,
// People, PeopleFiles and Reminders the pages read: the user's own settings, people and
// login entries stay untouched. Also what a test reads back from the store.
#pragma once

#include "app/app_reminders.h"
#include "l10n/l10n.h"
#include "models/people.h"
#include "peoplefiles/people_files.h"
#include "providers/general_settings_provider.h"
#include "providers/storage/store.h"
#include "reminders/reminders.h"
#include "time/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QHash>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace kestova::testing {

class TemporarySettings {
public:
    // Opens the store, waiting for it on the event loop as start-up does; throws what
    // the store threw, or std::runtime_error when no temporary folder can be made. The
    // saved people and their files read "now" from `clock`.
    explicit TemporarySettings(Clock clock = {})
    {
        if (!home_.isValid())
            throw std::runtime_error("no temporary folder for the settings");
        store_.setDirectory(home_.path() + QStringLiteral("/Kestova"));
        QFuture<storage::Box *> opened = store_.openBox(GeneralSettings::boxName);
        while (!opened.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        opened.result();
        settings_ = std::make_unique<GeneralSettings>(store_);
        people_ = std::make_unique<People>(store_, localization_, clock);
        peopleFiles_ = std::make_unique<PeopleFiles>(*people_, localization_, clock);
        reminders_ = makeAppReminders(store_, *people_, localization_, nullptr, nullptr,
                                      AutostartEntry(autostartPath()));
        owners().insert(settings_.get(), this);
    }
    ~TemporarySettings() { owners().remove(settings_.get()); }
    TemporarySettings(const TemporarySettings &) = delete;
    TemporarySettings &operator=(const TemporarySettings &) = delete;

    // The context of the living TemporarySettings whose settings model is `settings`, or
    // null: what a view test's engine speaks when it hands in these settings and their
    // reminders but no context of its own.
    static LocalizationContext *localizationOf(const GeneralSettings *settings)
    {
        TemporarySettings *owner = owners().value(settings);
        return owner != nullptr ? &owner->localization() : nullptr;
    }

    GeneralSettings &settings() { return *settings_; }
    // The language the people, their files and the reminders speak: this object's own
    // context, which starts in Arabic as the application's does.
    LocalizationContext &localization() { return localization_; }
    // The saved people in the same store, not opened yet: People.open() (or a view that
    // calls it) reads them.
    People &people() { return *people_; }
    // The export and import over those people.
    PeopleFiles &peopleFiles() { return *peopleFiles_; }
    // The reminders' choices in the same store, not opened yet, sending nothing; the
    // closed-app switch's login entry at autostartPath().
    Reminders &reminders() { return *reminders_; }
    QString autostartPath() const
    {
        return home_.path() + QStringLiteral("/config/autostart/") + AutostartEntry::fileName;
    }
    storage::Store &store() { return store_; }

    // The raw stored value of a settings key, as QML sees it (undefined for null).
    QVariant stored(const QString &key) const { return stored(GeneralSettings::boxName, key); }
    // The same of a key of another open box.
    QVariant stored(const QString &boxName, const QString &key) const
    {
        const storage::Value value = store_.box(boxName).get(key);
        return std::visit(
            [](const auto &v) -> QVariant {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return {};
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    return QVariant::fromValue(qint64(v));
                else
                    return QVariant::fromValue(v);
            },
            value);
    }

private:
    static QHash<const GeneralSettings *, TemporarySettings *> &owners()
    {
        static QHash<const GeneralSettings *, TemporarySettings *> made;
        return made;
    }

    QTemporaryDir home_;
    storage::Store store_;
    LocalizationContext localization_;
    std::unique_ptr<GeneralSettings> settings_;
    std::unique_ptr<People> people_;
    std::unique_ptr<PeopleFiles> peopleFiles_;
    std::unique_ptr<Reminders> reminders_;
};

} // namespace kestova::testing
