// Loaded into the real program by the exit-status test
// (QT_QPA_GENERIC_PLUGINS=lettrinoanswerboxes): it plays a user who answers
// every message box with OK and closes the main window as soon as it is
// shown, and writes each message on stderr ("message: title|text", UTF-8,
// CR LF as in the program) so that the test can tell which one came.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

class AnswerBoxes : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            QString text = box->text();
            text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            const QByteArray line = "message: " + (box->windowTitle() + QLatin1Char('|') + text).toUtf8() + "\n";
            std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
            std::fflush(stderr);
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        } else if (auto *window = qobject_cast<QMainWindow *>(watched); window && window->isWindow()) {
            QTimer::singleShot(0, window, [window] { window->close(); });
        }
        return false;
    }
};

class AnswerBoxesPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "answer_boxes.json")
public:
    QObject *create(const QString &, const QString &) override
    {
        auto *filter = new AnswerBoxes;
        QCoreApplication::instance()->installEventFilter(filter);
        return filter;
    }
};

} // namespace

#include "answer_boxes_plugin.moc"
