// A component library for the Qt host's GUI tests: once a script sets its node
// "GuiWalk.iWalk" to 1, it walks the running GUI as a user would, first in the language shown,
// then in the one of the locale file KOV_WALK_SWITCH_TO (chosen from the Language menu by its
// name): every menu of the menu bar and their submenus, the pop-up menu of every part of the
// main window (Qt's own edit and scroll-bar menus left out), every entry ending in "..." (a
// pop-up's chosen by keys, as its menu acts on the entry it returns), and every window that
// shows meanwhile, the form designer's menus and pop-ups included. Each window is checked
// where it shows, then closed: its access keys (an entry, button or field label without a
// key, a letter used twice) and, while the locale file KOV_WALK_LOCALE is the one in use,
// every text that it translates but that shows as its key. The first file dialog opened from
// a document's pop-up loads the file KOV_WALK_LOAD (when set) instead of closing.
// It prints "[walk] checked <language> <window>" and "[walk] fault <language> <window>:
// <fault>" lines, saves a picture of each window into KOV_SCREENSHOT_DIR, and ends with
// "[walk] end" (its node "iWalk" is then 2).
#include "../keyfaults.h"
#include "../untranslated.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

/// Whether action opens a dialog or window: its text ends with "...".
bool opensSomething(const QAction& action) {
    const QString text = kuntranslated::readable(action.text());
    return !action.isSeparator() && action.isVisible() && action.isEnabled() &&
           (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)));
}

/// Whether w's pop-up menu is one of Qt's own: the edit menu of a text field or of Qt's text
/// view, the scroll bar's, those of a file dialog's parts.
bool qtsOwnPopup(const QWidget& w) {
    if (qobject_cast<const QScrollBar*>(&w) != nullptr ||
        qobject_cast<const QLineEdit*>(&w) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(&w) != nullptr)
        return true;
    for (const QWidget* text : {&w, static_cast<const QWidget*>(w.parentWidget())})
        if (text != nullptr &&
            (qobject_cast<const QTextEdit*>(text) != nullptr ||
             qobject_cast<const QPlainTextEdit*>(text) != nullptr) &&
            text->metaObject()->className()[0] == 'Q')
            return true;
    for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QFileDialog*>(p) != nullptr)
            return true;
    return false;
}

/// The walk: a queue of steps, each run from the event loop a moment after the one before,
/// also inside the event loop of a modal dialog or menu that a step opened.
class cWalker : public QObject {
public:
    cWalker() {
        qApp->installEventFilter(this);
        mLocale.load(QString::fromLocal8Bit(qgetenv("KOV_WALK_LOCALE")));
        mSwitchTo.load(QString::fromLocal8Bit(qgetenv("KOV_WALK_SWITCH_TO")));
        mLoad = QString::fromLocal8Bit(qgetenv("KOV_WALK_LOAD"));
    }

    void start() {
        mWalking = true;
        mLanguage = translated() ? mLocale.name() : QStringLiteral("first");
        walkLanguage();
        mSteps.emplace_back([this] {
            const QString name = mSwitchTo.name();
            QAction* const entry = languageEntry(mainWindow()->menuBar()->actions(), name);
            if (entry == nullptr) {
                fault(QStringLiteral("menu bar"),
                      QStringLiteral("no entry \"%1\" in the menus").arg(name));
                return;
            }
            entry->trigger();
            mLanguage = name;
        });
        walkLanguage();
        mSteps.emplace_back([this] {
            mWalking = false;
            std::printf("[walk] end: %d windows, %d faults\n", mChecked, mFaults);
            std::fflush(stdout);
            ended = true;
        });
        later();
    }

    bool ended = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (mWalking && event->type() == QEvent::Show && object->isWidgetType()) {
            auto* const window = static_cast<QWidget*>(object);
            if (window->isWindow() && window != mainWindow() &&
                window->windowType() != Qt::ToolTip && window->windowType() != Qt::SplashScreen &&
                !isOpen(window))
                shown(window);
        }
        return QObject::eventFilter(object, event);
    }

private:
    static QMainWindow* mainWindow() {
        for (QWidget* const w : QApplication::topLevelWidgets())
            if (auto* const main = qobject_cast<QMainWindow*>(w);
                main != nullptr && main->isVisible() && main->findChild<QMdiArea*>() != nullptr)
                return main;
        return nullptr;
    }

    [[nodiscard]] bool isOpen(const QWidget* window) const {
        return std::any_of(mOpen.begin(), mOpen.end(),
                           [window](const QPointer<QWidget>& w) { return w.data() == window; });
    }

    /// Runs the next step a moment later, unless one is on its way.
    void later(int ms = 50) {
        if (mPending)
            return;
        mPending = true;
        QTimer::singleShot(ms, this, [this] {
            mPending = false;
            if (mSteps.empty())
                return;
            std::function<void()> step = std::move(mSteps.front());
            mSteps.pop_front();
            // A step that opens a modal window returns only once it is closed: the steps
            // that the window put first run meanwhile.
            later();
            step();
        });
    }

    void fault(const QString& where, const QString& what) {
        const std::string line =
            (mLanguage + QLatin1Char(' ') + where + QStringLiteral(": ") + what).toStdString();
        if (mFaultLines.insert(line).second) {
            ++mFaults;
            std::printf("[walk] fault %s\n", line.c_str());
            std::fflush(stdout);
        }
    }

    /// The steps of one language: the main window, its menus, the windows of its entries
    /// that open something, the pop-up menus of its parts.
    void walkLanguage() {
        mSteps.emplace_back([this] { check(*mainWindow(), QStringLiteral("main window")); });
        mSteps.emplace_back([this] { openMenus(*mainWindow()->menuBar()); });
        mSteps.emplace_back([this] { popupsOf(*mainWindow()); });
        // What the walk left in the log and the documents.
        mSteps.emplace_back([this] { check(*mainWindow(), QStringLiteral("main window after")); });
    }

    /// Puts steps first that open each menu of bar and each of their submenus.
    void openMenus(QMenuBar& bar) {
        std::deque<std::function<void()>> steps;
        for (QAction* const action : bar.actions()) {
            QPointer<QMenu> menu = action->menu();
            if (menu == nullptr || !action->isVisible())
                continue;
            const QPoint at = bar.mapToGlobal(bar.actionGeometry(action).bottomLeft());
            steps.emplace_back([this, menu, at] {
                mPopupOf.clear();
                mPopupPart.clear();
                if (menu)
                    menu->popup(at);
            });
        }
        mSteps.insert(mSteps.begin(), steps.begin(), steps.end());
    }

    /// A window showed: it is checked, its submenus or menu bar opened, then it is closed.
    void shown(QWidget* window) {
        if (!mChoose.isEmpty()) {
            if (auto* const menu = qobject_cast<QMenu*>(window))
                choose(*menu);
            return;
        }
        mOpen.emplace_back(window);
        QPointer<QWidget> guarded(window);
        std::deque<std::function<void()>> steps;
        QString name;
        if (auto* const menu = qobject_cast<QMenu*>(window)) {
            const QString popup =
                mPopupOf.isEmpty() ? QString() : QStringLiteral("pop-up of ") + mPopupOf;
            name = menu->title().isEmpty()
                       ? popup
                       : (popup.isEmpty() ? QString() : popup + QStringLiteral(" > ")) +
                             QStringLiteral("menu ") + kuntranslated::readable(menu->title());
            steps.emplace_back([this, guarded, name] {
                if (guarded)
                    check(*guarded, name);
            });
            const QString title = kuntranslated::readable(menu->title());
            for (QAction* const action : menu->actions()) {
                QPointer<QMenu> sub = action->menu();
                const QString text = kuntranslated::readable(action->text());
                if (sub != nullptr || !opensSomething(*action) ||
                    !mTriggered.insert(mLanguage + title + QLatin1Char('>') + text).second) {
                } else if (mPopupPart) {
                    // A pop-up acts on the entry its menu returns: it is opened again and
                    // the entry chosen by keys.
                    QStringList path;
                    if (!title.isEmpty())
                        path << title;
                    path << text;
                    mDeferred.emplace_back([this, part = mPopupPart, path, name] {
                        if (!part || !part->isVisible())
                            return;
                        mChoose = path;
                        mOpener = name + QStringLiteral(" > ") + path.back();
                        askPopup(*part);
                        mChoose.clear();
                    });
                } else {
                    mDeferred.emplace_back([this, entry = QPointer<QAction>(action), name] {
                        if (entry && entry->isEnabled()) {
                            mOpener = name + QStringLiteral(" > ") +
                                      kuntranslated::readable(entry->text());
                            entry->trigger();
                        }
                    });
                }
                if (sub == nullptr || !action->isVisible() || !action->isEnabled())
                    continue;
                steps.emplace_back([sub, guarded] {
                    if (sub && guarded)
                        sub->popup(guarded->geometry().topRight());
                });
            }
        } else {
            name =
                QStringLiteral("window \"%1\" (from %2)")
                    .arg(window->windowTitle(), mOpener.isEmpty() ? QStringLiteral("?") : mOpener);
            steps.emplace_back([this, guarded, name] {
                if (guarded)
                    check(*guarded, name);
            });
            if (qobject_cast<QMainWindow*>(window) != nullptr)
                steps.emplace_back([this, guarded] {
                    if (auto* const m = qobject_cast<QMainWindow*>(guarded.data()))
                        openMenus(*m->menuBar());
                });
            steps.emplace_back([this, guarded] {
                if (guarded)
                    popupsOf(*guarded);
            });
        }
        steps.emplace_back([this, guarded] {
            if (!guarded)
                return;
            std::erase(mOpen, guarded);
            if (auto* const files = qobject_cast<QFileDialog*>(guarded.data());
                files != nullptr && !mLoad.isEmpty() &&
                files->acceptMode() == QFileDialog::AcceptOpen &&
                mOpener.startsWith(QStringLiteral("pop-up"))) {
                // The file of KOV_WALK_LOAD goes in once, through a document's pop-up.
                auto* const field = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (field != nullptr)
                    field->setText(std::exchange(mLoad, QString()));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(field != nullptr ? static_cast<QWidget*>(field) : files,
                                            &enter);
            } else if (auto* const dialog = qobject_cast<QDialog*>(guarded.data())) {
                dialog->reject();
            } else {
                guarded->close();
            }
            // Entries that open something run once no menu is open.
            // A window deleted meanwhile is gone from the list.
            std::erase(mOpen, nullptr);
            const bool menuOpen =
                std::any_of(mOpen.begin(), mOpen.end(), [](const QPointer<QWidget>& w) {
                    return qobject_cast<QMenu*>(w.data()) != nullptr && w->isVisible();
                });
            if (!menuOpen) {
                mSteps.insert(mSteps.begin(), mDeferred.begin(), mDeferred.end());
                mDeferred.clear();
            }
        });
        mSteps.insert(mSteps.begin(), steps.begin(), steps.end());
        later();
    }

    /// Checks the keys and texts of window and saves its picture.
    void check(QWidget& window, const QString& name) {
        ++mChecked;
        std::printf("[walk] checked %s %s\n", mLanguage.toUtf8().constData(),
                    name.toUtf8().constData());
        std::fflush(stdout);
        std::vector<std::string> keys;
        if (auto* const menu = qobject_cast<QMenu*>(&window))
            keys = kaccesskeytest::menuKeyFaults(menu->actions(), name);
        else {
            QStringList titles;
            // The menus' entries are checked where they show: some get their keys then.
            if (auto* const main = qobject_cast<QMainWindow*>(&window))
                for (const QAction* const action : main->menuBar()->actions()) {
                    titles << action->text();
                    if (action->isVisible() && kaccesskeytest::accessKey(action->text()).isNull())
                        keys.push_back("no key: menu bar > " + action->text().toStdString());
                }
            const std::vector<std::string> own = kaccesskeytest::accessKeyFaults(window, titles);
            keys.insert(keys.end(), own.begin(), own.end());
        }
        for (const std::string& k : keys)
            fault(name, QString::fromStdString(k));
        if (translated())
            for (const QString& text : kuntranslated::shownTexts(window))
                if (const QString why = mLocale.fault(text); !why.isEmpty())
                    fault(name, why);
        const QString dir = QString::fromLocal8Bit(qgetenv("KOV_SCREENSHOT_DIR"));
        if (!dir.isEmpty()) {
            QString file =
                QStringLiteral("walk-%1-%2").arg(mLanguage).arg(mChecked, 3, 10, QLatin1Char('0'));
            (void)QDir().mkpath(dir);
            (void)window.grab().save(QDir(dir).filePath(file + QStringLiteral(".png")));
        }
    }

    /// Whether the locale of KOV_WALK_LOCALE is the one the GUI shows.
    [[nodiscard]] bool translated() const {
        const auto samples = mLocale.samples(3);
        if (samples.empty())
            return false;
        for (const auto& [key, text] : samples)
            if (QCoreApplication::translate("GuiWalk", key.toUtf8().constData()) != text)
                return false;
        return true;
    }

    /// The entry named name among actions and their submenus.
    static QAction* languageEntry(const QList<QAction*>& actions, const QString& name) {
        for (QAction* const action : actions) {
            if (kuntranslated::readable(action->text()) == name && action->menu() == nullptr)
                return action;
            if (action->menu() != nullptr)
                if (QAction* const found = languageEntry(action->menu()->actions(), name))
                    return found;
        }
        return nullptr;
    }

    /// Puts steps first that ask every part of window that shows for its pop-up menu, as
    /// the menu key would.
    void popupsOf(QWidget& window) {
        std::deque<std::function<void()>> steps;
        for (QWidget* const w : window.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&window) || qobject_cast<QMenu*>(w) != nullptr ||
                w->contextMenuPolicy() == Qt::NoContextMenu ||
                w->contextMenuPolicy() == Qt::PreventContextMenu || qtsOwnPopup(*w))
                continue;
            QPointer<QWidget> part(w);
            steps.emplace_back([this, part] {
                if (part && part->isVisible())
                    askPopup(*part);
            });
        }
        mSteps.insert(mSteps.begin(), steps.begin(), steps.end());
    }

    /// Asks part for its pop-up menu, as the menu key does.
    void askPopup(QWidget& part) {
        mPopupPart = &part;
        mPopupOf = QString::fromLatin1(part.metaObject()->className());
        if (!part.objectName().isEmpty())
            mPopupOf += QStringLiteral(" \"%1\"").arg(part.objectName());
        const QPoint at = part.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, part.mapToGlobal(at));
        QCoreApplication::sendEvent(&part, &event);
    }

    /// Goes on along mChoose in menu, which showed for it: opens the submenu named first, or
    /// chooses the entry named last by Return.
    void choose(QMenu& menu) {
        mSteps.emplace_front([this, guarded = QPointer<QMenu>(&menu)] {
            if (!guarded || mChoose.isEmpty())
                return;
            const QString want = mChoose.takeFirst();
            for (QAction* const action : guarded->actions()) {
                const QString text = kuntranslated::readable(
                    action->menu() != nullptr ? action->menu()->title() : action->text());
                if (text != want)
                    continue;
                guarded->setActiveAction(action);
                const bool deeper = action->menu() != nullptr && !mChoose.isEmpty();
                if (!deeper)
                    mChoose.clear();
                QKeyEvent key(QEvent::KeyPress, deeper ? Qt::Key_Right : Qt::Key_Return,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(guarded, &key);
                return;
            }
            mChoose.clear();
            fault(QStringLiteral("pop-up"), QStringLiteral("no entry \"%1\"").arg(want));
            guarded->close();
        });
        later();
    }

    kuntranslated::cLocaleTexts mLocale;
    kuntranslated::cLocaleTexts mSwitchTo;
    std::deque<std::function<void()>> mSteps;
    bool mPending = false;
    bool mWalking = false;
    QString mLanguage;
    QString mOpener;
    QString mPopupOf;
    /// The part whose pop-up the walk asked for last (none for the menu bar's menus).
    QPointer<QWidget> mPopupPart;
    /// The way to an entry of a pop-up: the submenu's title, the entry's text.
    QStringList mChoose;
    /// The windows shown and not yet closed by the walk.
    std::vector<QPointer<QWidget>> mOpen;
    std::deque<std::function<void()>> mDeferred;
    std::set<QString> mTriggered;
    QString mLoad;
    std::set<std::string> mFaultLines;
    int mChecked = 0;
    int mFaults = 0;
};

class cGuiWalkComponent : public kcs::cAbstractComponent {
public:
    cGuiWalkComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame),
          mModel(mgr, "GuiWalk", kmva::cDMDataModel::RegisterAtRoot) {
        moduleInfo().setName("KovGuiWalk");
        mModel.setComponent(*this);
        mModel.addNode(mWalk);
        QObject::connect(&mPoll, &QTimer::timeout, [this] {
            if (mWalk.value() == 1 && !mpWalker) {
                mpWalker = std::make_unique<cWalker>();
                mpWalker->start();
            } else if (mpWalker && mpWalker->ended && mWalk.value() != 2) {
                mWalk = 2;
            }
        });
        mPoll.start(100);
    }

private:
    kmva::cDMDataModel mModel;
    tIntNode mWalk{"iWalk"};
    QTimer mPoll;
    std::unique_ptr<cWalker> mpWalker;
};

} // namespace

KOV_MODULE_COMPONENT(cGuiWalkComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
