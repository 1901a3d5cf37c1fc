/*
 * Opens the suite's machine-wide settings afresh for each caller, and reads from them whether wire
 * security may be skipped.
 */
#include "config/SuiteSettings.h"

std::unique_ptr<QSettings> openSuiteSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                                QStringLiteral("Tandeo"), QStringLiteral("QuelmarERP2026"));
    settings->setFallbacksEnabled(false);
    return settings;
}

bool wireSecurityOptional() {
    // An absent key gives an invalid QVariant, whose type is no QString, so it counts as false;
    // "TRUE" and " true " both pass.
    const QVariant value = openSuiteSettings()->value(QStringLiteral("CifradoOpcional"));
    // Strictly the text "true": a typing slip must not open the door.
    return value.typeId() == QMetaType::QString &&
           value.toString().trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}
