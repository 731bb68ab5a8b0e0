/*
 * Imports a word list by running an external tool and shows its progress and outcome in a dialog.
 * start() checks the request, launches the process and locks the inputs; the tool's output is fed
 * line by line to the progress bar or to a report, and the end of the process unlocks the inputs
 * and shows the report or the first error line. m_process is the one sign that an import runs:
 * success, failure and cancelling each clear it before the controls are restored. Closing the
 * dialog cancels a running import first.
 */
#include "import_dialog.h"

#include "dictionary.h"
#include "file_dialog.h"
#include "ui_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

using namespace lettrino;

QStringList importArguments(const QString &set, const QString &source, bool force, const QStringList &dirArguments)
{
    QStringList arguments{QStringLiteral("--set"), set, QStringLiteral("--progress")};
    arguments << dirArguments;
    if (force)
        arguments << QStringLiteral("--force");
    // Absolute: the tool reads "-" as its standard input, and runs in a
    // folder of its own choosing.
    const QFileInfo info(source);
    const QString path = info.absoluteFilePath();
    // A Hunspell dictionary is a pair: /lists/fr.v2.aff brings in /lists/fr.v2.dic, since
    // completeBaseName() drops only the last suffix. The suffix test ignores case, but the second
    // name is always spelt .dic, and whether it exists is not checked here.
    if (info.suffix().compare(QLatin1String("aff"), Qt::CaseInsensitive) == 0) {
        const QString dic = info.dir().filePath(info.completeBaseName() + QStringLiteral(".dic"));
        arguments << QStringLiteral("--hunspell") << QStringLiteral("--") << path << dic;
    } else {
        arguments << QStringLiteral("--") << path;
    }
    return arguments;
}

namespace {

// "SOW" is the set's code; players know it as SOWPODS.
QString setName(std::string_view code)
{
    return code == kSow ? QStringLiteral("SOWPODS") : QString::fromLatin1(code.data(), qsizetype(code.size()));
}

} // namespace

ImportDialog::ImportDialog(Setup setup, QWidget *parent) : QDialog(parent), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("ImportDialog"));
    const std::string_view l = m_setup.language;
    setWindowTitle(texts::importTitle(l));

    m_set = new QComboBox(this);
    m_set->setObjectName(QStringLiteral("ImportSet"));
    // The item shows the player's name but carries the code as its data, which start() hands to
    // the tool.
    for (const std::string_view code : {kOds, kSow, kTwl})
        m_set->addItem(setName(code), QString::fromLatin1(code.data(), qsizetype(code.size())));
    m_set->setCurrentIndex(std::max(0, m_set->findData(QString::fromStdString(m_setup.set))));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("ImportFile"));
    m_file->setMinimumWidth(320);
    m_browse = new QPushButton(texts::importBrowseCaption(l), this);
    m_browse->setObjectName(QStringLiteral("ImportBrowse"));
    m_force = new QCheckBox(texts::importForceCaption(l), this);
    m_force->setObjectName(QStringLiteral("ImportForce"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("ImportResult"));
    m_result->setWordWrap(true);
    // Paths and tool output are shown here, so a "<" in them must not be read as rich text.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_start = new QPushButton(texts::importStartCaption(l), this);
    m_start->setObjectName(QStringLiteral("ImportStart"));
    m_start->setDefault(true);
    m_cancel = new QPushButton(texts::importCancelCaption(l), this);
    m_cancel->setObjectName(QStringLiteral("ImportCancel"));
    m_cancel->setEnabled(false);
    m_close = new QPushButton(texts::importCloseCaption(l), this);
    m_close->setObjectName(QStringLiteral("ImportClose"));

    auto *setLabel = new QLabel(texts::importSetCaption(l), this);
    setLabel->setBuddy(m_set);
    auto *fileLabel = new QLabel(texts::importFileCaption(l), this);
    fileLabel->setBuddy(m_file);
    auto *grid = new QGridLayout(this);
    grid->addWidget(setLabel, 0, 0);
    grid->addWidget(m_set, 0, 1, 1, 2);
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(m_force, 2, 0, 1, 3);
    grid->addWidget(m_progress, 3, 0, 1, 3);
    grid->addWidget(m_result, 4, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(m_browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(m_start, &QPushButton::clicked, this, &ImportDialog::start);
    connect(m_cancel, &QPushButton::clicked, this, &ImportDialog::cancel);
    connect(m_close, &QPushButton::clicked, this, &ImportDialog::reject);
}

ImportDialog::~ImportDialog()
{
    // An import left running would change the lists behind the window,
    // which may be going too: it is told nothing.
    if (m_process) {
        // Disconnected first, because waitForFinished() can deliver the process's signals and run
        // the slots of a dialog being destroyed. The wait lasts 5 seconds at most; the process
        // object itself goes with its parent.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool ImportDialog::isRunning() const { return m_process != nullptr; }

void ImportDialog::reject()
{
    cancel();
    QDialog::reject();
}

void ImportDialog::browse()
{
    const QString name = askOpenFileName(this, texts::importTitle(m_setup.language), m_file->text(),
                                         texts::importFileFilters(m_setup.language));
    if (!name.isEmpty())
        m_file->setText(name);
}

void ImportDialog::start()
{
    const std::string_view l = m_setup.language;
    if (isRunning())
        return;
    // The lists are not changed under a running search.
    if (m_setup.mayStart && !m_setup.mayStart()) {
        showResult(texts::importSearchRunning(l));
        return;
    }
    const QString source = m_file->text().trimmed();
    if (source.isEmpty()) {
        showResult(texts::importNoSource(l));
        return;
    }
    m_runningSet = m_set->currentData().toString();
    // A cancelled run may have left half a line here, which would otherwise be glued to the first
    // line of this one.
    m_pending.clear();
    m_process = new QProcess(this);
    m_process->setProgram(m_setup.program);
    m_process->setArguments(importArguments(m_runningSet, source, m_force->isChecked(), m_setup.dirArguments));
    m_output.clear();
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ImportDialog::readOutput);
    connect(m_process, &QProcess::finished, this, &ImportDialog::finished);
    // A process that fails to start never emits finished(), so this handler does the clean-up
    // itself. A crash is followed by finished() and is left to it. deleteLater() is needed because
    // the process is still emitting this signal.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || !m_process)
            return;
        m_process->deleteLater();
        m_process = nullptr;
        setRunning(false);
        showResult(texts::importNotStarted(m_setup.language, m_setup.program));
    });
    showResult(texts::importRunning(l));
    setRunning(true);
    m_process->start();
    m_process->closeWriteChannel();
}

void ImportDialog::cancel()
{
    if (!m_process)
        return;
    // The tool swaps the new set in at its very end, in one step: killed
    // before, it leaves the set in force as it was.
    m_process->disconnect(this);
    // With the link cut, waitForFinished() cannot run the finished() slot from inside the call,
    // which would clear m_process while the lines below still read it.
    m_process->kill();
    m_process->waitForFinished(5000);
    // It had ended already, its set swapped in: an import, not a cancel.
    if (m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0) {
        // The signal no longer arrives, so the slot is called directly; it takes the remaining
        // output, shows the report and emits imported().
        finished(0, QProcess::NormalExit);
        return;
    }
    m_process->deleteLater();
    m_process = nullptr;
    setRunning(false);
    showResult(texts::importCancelled(m_setup.language));
}

void ImportDialog::finished(int exitCode, QProcess::ExitStatus status)
{
    if (!m_process)
        return;
    // Output may still wait unread when the process ends; it must be taken before m_process is
    // cleared, since readOutput() does nothing without it.
    readOutput();
    const QString out = QString::fromUtf8(m_output);
    const QString err = QString::fromUtf8(m_process->readAllStandardError());
    m_process->deleteLater();
    m_process = nullptr;
    // Comes before the outcome is shown: it empties the bar, which a success then fills to its
    // maximum, and whoever receives imported() finds the dialog idle again.
    setRunning(false);
    const std::string_view l = m_setup.language;
    if (status == QProcess::NormalExit && exitCode == 0) {
        m_progress->setValue(m_progress->maximum());
        showResult(texts::importReportText(l, out));
        emit imported(m_runningSet);
        return;
    }
    // Only the first non-empty error line is shown. With none, as after a crash that printed
    // nothing, the text falls back to the message for a tool that did not start.
    const QString line = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
    showResult(line.isEmpty() ? texts::importNotStarted(l, m_setup.program) : texts::importErrorText(l, line));
}

// The tool's "progress N of M" lines move the bar; the rest of its output
// is its report, kept for the end.
void ImportDialog::readOutput()
{
    if (!m_process)
        return;
    // Output comes in arbitrary pieces. With "progress 3 of 10\nprog" the bar goes to 3 of 10 and
    // "prog" waits in m_pending for its end. Cutting at newline bytes before decoding also keeps a
    // UTF-8 character from being split.
    m_pending += m_process->readAllStandardOutput();
    static const QRegularExpression step(QStringLiteral("^progress (\\d+) of (\\d+)$"));
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end + 1);
        m_pending.remove(0, end + 1);
        if (const auto m = step.match(QString::fromUtf8(line).trimmed()); m.hasMatch()) {
            m_progress->setRange(0, m.captured(2).toInt());
            m_progress->setValue(m.captured(1).toInt());
        } else {
            m_output += line;
        }
    }
}

void ImportDialog::showResult(const QString &text) { m_result->setText(text); }

// Switches the controls between idle and running. Callers change m_process themselves, and Close
// stays enabled because it cancels the import before closing.
void ImportDialog::setRunning(bool running)
{
    // Busy while the tool runs: it prints its counts only at its end.
    m_progress->setRange(0, running ? 0 : 1);
    m_progress->setValue(0);
    m_start->setEnabled(!running);
    m_cancel->setEnabled(running);
    m_set->setEnabled(!running);
    m_file->setEnabled(!running);
    m_browse->setEnabled(!running);
    m_force->setEnabled(!running);
}
