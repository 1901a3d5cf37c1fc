/*
 * Finds the installation directory in the suite's machine-wide settings and builds the paths of
 * files inside it.
 */
#include "config/InstallationDirectory.h"

#include "config/SuiteSettings.h"
#include "config/messages/MessageService.h"

#include <QFileInfo>

QString diraplicacion() {
    const std::unique_ptr<QSettings> settings = openSuiteSettings();
    // A missing settings file is reported to the user and gives an empty directory, while a file
    // without Directorio gives one silently.
    if (!QFileInfo::exists(settings->fileName())) {
        messageService().showMessage(
            QStringLiteral("No se encontró la Clave "
                           "HKEY_LOCAL_MACHINE\\Software\\Tandeo\\QuelmarERP2026\\Directorio"));
        return {};
    }
    const QVariant value = settings->value(QStringLiteral("Directorio"));
    if (!value.isValid()) return {};
    // A value the settings file holds as a list (an unquoted comma) or as binary data.
    if (value.typeId() != QMetaType::QString)
        throw ESettingsError("Invalid data type for 'Directorio'");
    return value.toString();
}

QString installationFile(const QString& directory, const QString& fileName) {
    // One slash is always inserted, so "/opt/app/" and "a.cfg" give "/opt/app//a.cfg".
    return directory + QLatin1Char('/') + fileName;
}
