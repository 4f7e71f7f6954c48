#pragma once

#include <QString>
#include <QStringList>

// The settings file "Программа.ini": lines of key=value kept whole in memory. Keys match without
// regard to letter case; the first matching line wins. Load = reload the file first; Save = write
// the whole file afterwards. Writing never reloads, so the last writer's whole file wins.
class ProgramSettings {
public:
    ProgramSettings();
    ~ProgramSettings() = default;
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    QString FileName() const { return f; }
    const QStringList& Lines() const { return sl; }

    // Index of the key's line, or defaultIndex (lowered to the line count when it is larger).
    int IndexOf(const QString& ident, int defaultIndex, bool load);
    QString ReadString(int& index, const QString& ident, const QString& defaultText, bool load);
    QString ReadString(const QString& ident, const QString& defaultText, bool load);
    // Decimal, or hexadecimal after "$" or "0x"; the default for anything else.
    qint32 ReadInteger(const QString& ident, qint32 defaultValue, bool load);
    bool ReadBool(const QString& ident, bool defaultValue, bool load);
    double ReadFloat(const QString& ident, double defaultValue, bool load);
    bool ValueExists(const QString& ident);

    static QString Strings(const QString& ident, const QString& value);

    // Sets the key's line (appending it when missing), spelled as ident is.
    void WriteString(const QString& ident, const QString& value, bool save);
    void WriteInteger(const QString& ident, qint32 value, bool save);
    void WriteBool(const QString& ident, bool value, bool save);
    void WriteFloat(const QString& ident, double value, bool save);

    // The start-up rebuild: the title line, then the known keys in a fixed order.
    void TmpAddAppTitle();
    void TmpAdd(const QString& ident, const QString& defaultText);
    void TmpRev(bool save);

private:
    void reload();
    void save() const;

    QString f;
    QStringList sl;
    QStringList sl_tmp;
};

// Rebuilds the settings with the six keys and their start-up defaults; only the working copy saves.
void RebuildSettings(ProgramSettings& ini, bool save);
