#pragma once

// Options ▸ Import a word list: the player's own list for a set, made by
// lettrino-import run as a child process, so that the import keeps all its
// guarantees (the caps, the refusals, the lock, the old or the new set
// whole, the shipped set never written).

#include <QDialog>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The arguments of lettrino-import for a source: a Hunspell affix file
// (".aff") goes with the dictionary of the same name (".dic"), anything
// else is read as plain text or JSON. `dirArguments` names where the
// installation is ({"--dir", DIR}), or is empty when the tool finds it
// beside itself.
QStringList importArguments(const QString &set, const QString &source, bool force, const QStringList &dirArguments);

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        std::string language;       // the window's interface language
        std::string set;            // the set in force, chosen first
        QString program;            // lettrino-import
        QStringList dirArguments;   // as importArguments takes them
        std::function<bool()> mayStart; // false while a search runs
    };
    ImportDialog(Setup setup, QWidget *parent);
    ~ImportDialog() override;

    bool isRunning() const;

signals:
    // A set was replaced: the window reads its lists again.
    void imported(const QString &set);

protected:
    void reject() override;

private:
    void browse();
    void start();
    void cancel();
    void readOutput();
    void finished(int exitCode, QProcess::ExitStatus status);
    void showResult(const QString &text);
    void setRunning(bool running);

    Setup m_setup;
    QProcess *m_process = nullptr;
    QString m_runningSet;
    QByteArray m_pending; // output short of its line's end
    QByteArray m_output;  // the tool's report
    QComboBox *m_set = nullptr;
    QLineEdit *m_file = nullptr;
    QPushButton *m_browse = nullptr;
    QCheckBox *m_force = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_result = nullptr;
};
