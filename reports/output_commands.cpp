// Placeholder until the output files land.
#include "ui/main_window.h"

void TForm1::connectOutputs() {}
void TForm1::RunAutoOutputs() {}
void TForm1::WriteAprsFile() {}
void TForm1::JETZTerstellen1Click() {}
void TForm1::JETZTReaderstellen1Click() {}
void TForm1::JETZTLogupdaten1Click() {}
void TForm1::JETZTAPRSerstellen1Click() {}
void TForm1::Drucken1Click() {}
void TForm1::importtimerTimer() {}
void TForm1::readtimerTimer() {}
void TForm1::logtimerTimer() {}
