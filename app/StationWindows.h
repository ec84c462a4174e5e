#pragma once

#include <memory>

class TAboutBox;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TFormAyudaCastellano;
class TFormAyudaIngles;
class TFormHotKeys;
class TFormTecla;
class TFormularioPrincipal;

// Creates the windows; a failure is shown in the standard error box and gives nothing.
std::unique_ptr<class StationWindows> startStationWindows();

// The program's twelve windows, created in their fixed order and kept until the end.
class StationWindows {
public:
    // Raises platform::Error when a window cannot be built (a missing icon file, for one);
    // the windows not yet created are then never created.
    StationWindows();
    ~StationWindows();

private:
    std::unique_ptr<TFormularioPrincipal> main_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TFormTecla> keyChooser_;
    std::unique_ptr<TFormAyudaIngles> englishHelp_;
    std::unique_ptr<TFormAyudaCastellano> spanishHelp_;
    std::unique_ptr<TFormHotKeys> hotKeyList_;
    std::unique_ptr<TForm1> cwTone_;
    std::unique_ptr<TForm2> recorder_;
    std::unique_ptr<TForm3> audioDevices_;
    std::unique_ptr<TForm4> voxDelay_;
    std::unique_ptr<TForm5> radioAudioDevices_;
    std::unique_ptr<TForm6> externalPtt_;
};
