// Routes the operator's keys and mouse buttons to the main window's handlers.
#include "console/VexolanProyectoSeguridad.h"

#include "dialogs/Tecla.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/KeyPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

void TFormularioPrincipal::bindInputEvents()
{
    auto* preview = new platform::KeyPreview(this);
    connect(preview, &platform::KeyPreview::keyDown, this, &TFormularioPrincipal::routeKeyDown);
    connect(preview, &platform::KeyPreview::keyUp, this, &TFormularioPrincipal::routeKeyUp);
    Button1->installEventFilter(this);
    EditSegundos->installEventFilter(this);
    for (QWidget* background : backgroundWidgets_)
        background->installEventFilter(this);
}

void TFormularioPrincipal::bindKeyChooser()
{
    platform::connectGuarded(
        FormTecla->ComboBox1, &QComboBox::activated, this, [this](int) { chooseKeyboardKey(); });
}

void TFormularioPrincipal::routeKeyDown(const platform::KeyStroke& key)
{
    platform::guarded([&] { OnKeyDownFormularioPrincipal(key); });
    if (key.repeat || key.text.isEmpty())
        return;
    if (key.target == Button1) {
        if (key.qtKey == Qt::Key_Return || key.qtKey == Qt::Key_Enter)
            Button1->click();
        else
            platform::guarded([&] { Button1OnKeyPress(key.text.front()); });
    } else if (key.target == RepetirOn) {
        platform::guarded([this] { RepetirOnOnKeyPress(); });
    }
}

void TFormularioPrincipal::routeKeyUp(const platform::KeyStroke& key)
{
    platform::guarded([&] { OnKeyUpFormularioPrincipal(key); });
    if (key.target == Button1)
        platform::guarded([this] { Button1OnKeyUp(); });
}

bool TFormularioPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // A disabled control takes no clicks, even though its filters still see them.
    if (!widget || !widget->isEnabled())
        return QMainWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool otherThanLeft = mouse->button() != Qt::LeftButton;
    if (widget == Button1) {
        platform::guarded([&] { press ? Button1OnMouseDown() : Button1OnMouseUp(); });
        // Only the left button is the push button's own; the others stop here.
        return otherThanLeft;
    }
    if (widget == EditSegundos && type == QEvent::MouseButtonPress && !otherThanLeft)
        platform::guarded([this] { EditSegundosClick(); });
    if (press && otherThanLeft && backgroundWidgets_.contains(widget)
        && !widget->childAt(mouse->position().toPoint()))
        platform::guarded([this] { FormMouseDown(); });
    return QMainWindow::eventFilter(watched, event);
}
