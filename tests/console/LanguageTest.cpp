#include "StationFixture.h"
#include "console/VexolanProyectoSeguridad.h"
#include "dialogs/ABOUT.h"
#include "dialogs/AyudaCastellano.h"
#include "dialogs/AyudaIngles.h"
#include "dialogs/Tecla.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

class Language : public StationFixture {
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        startWith("Vox=20\r\n");
    }
    TFormularioPrincipal& main() { return station(); }
};

TEST_F(Language, EnglishRewritesTheCaptionTableAndStoresTheKey)
{
    main().Ingls1->trigger();
    EXPECT_TRUE(main().Ingls1->isChecked());
    EXPECT_FALSE(main().Espaol1->isChecked());
    EXPECT_EQ(main().Memo1.value("Ingles"), "1");
    EXPECT_EQ(main().Ayuda1->title(), "Help");
    EXPECT_EQ(main().Configuracin1->title(), "Configuration");
    EXPECT_EQ(main().Mensaje1->text(), "Message One");
    EXPECT_EQ(main().CheckBox1->text(), "Fixed P.T.T.");
    EXPECT_EQ(main().Repetir2->text(), "  Loop");
    EXPECT_EQ(main().EditSegundos->toolTip(), "Enter the time in seconds for each repetition");
    EXPECT_EQ(main().OpenDialog3.Title, "Select Message Three");
    EXPECT_EQ(main().Activar1->text(), "On");
    EXPECT_EQ(FormTecla->Label1->text(), "   Click and select a key:");
    EXPECT_EQ(AboutBox->windowTitle(), "About...");
    EXPECT_EQ(AboutBox->Version->text(), "Version 5.19.03.15");
    EXPECT_EQ(FormAyudaIngles->windowTitle(), "Help Vexolan");
    EXPECT_EQ(FormAyudaCastellano->windowTitle(), "Ayuda Vexolan");
    // Left alone in both languages.
    EXPECT_EQ(main().In1->text(), "Audio ");
    EXPECT_EQ(main().PTTexterno1->text(), "PTT Externo");
    EXPECT_EQ(main().windowTitle(), "Vexolan (Varden Edition)");
}

TEST_F(Language, SpanishSwitchChangesTheTwoFormTexts)
{
    EXPECT_EQ(AboutBox->windowTitle(), "Acerca de...");
    EXPECT_EQ(FormTecla->Label1->text(), "Click y Selecciona una tecla:");
    main().Ingls1->trigger();
    main().Espaol1->trigger();
    EXPECT_EQ(main().Memo1.value("Ingles"), "0");
    EXPECT_EQ(AboutBox->windowTitle(), "Acerda de...");
    EXPECT_EQ(FormTecla->Label1->text(), "Click y selecciona una tecla:");
    EXPECT_EQ(FormAyudaCastellano->windowTitle(), "Ayuda Vexolan");
    EXPECT_EQ(main().Mensaje1->text(), "Mensaje Uno");
    EXPECT_EQ(main().Retardo1->text(), "Retardo Vox");
}

TEST_F(Language, ChoosingTheCheckedItemKeepsItChecked)
{
    main().Espaol1->trigger();
    EXPECT_TRUE(main().Espaol1->isChecked());
    EXPECT_FALSE(main().Ingls1->isChecked());
    EXPECT_EQ(main().Memo1.value("Ingles"), "0");
}

TEST_F(Language, CancelledCloseStillStoresTheChoice)
{
    main().Ingls1->trigger();
    boxes.answerNext(platform::ButtonCancel);
    main().close();
    EXPECT_TRUE(readFile("Config.cfg").startsWith("Vox=20\r\nIngles=1\r\n"));
}

} // namespace
