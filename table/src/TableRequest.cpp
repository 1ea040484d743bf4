#include "table/TableRequest.h"

#include "MathFunc.h"
#include "table/Sampling.h"
#include "table/TableFile.h"
#include "table/Windows1252.h"

namespace table {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

Evaluator MathFuncEvaluator() {
  return Evaluator{&Definiere, &Fehler, &F_von_X};
}

void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& directory) {
  RunTableRequest(view, tabelle, directory, MathFuncEvaluator());
}

void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& directory,
                     const Evaluator& evaluator) {
  view.BlankField();
  const FormulaText judged = MakeFormulaText(view.FormelText());
  evaluator.definiere(judged.data());
  if (evaluator.fehler()) {
    view.ShowMessage("Fehler: Formelsyntax überprüfen!");
    return;
  }

  TableFile file(directory);
  file.Create();
  file.Check();
  file.Write("; ");
  file.Write(ToWindows1252(view.TitelText()));
  file.WriteLineEnd();
  file.Check();

  std::string line = ".db ";
  Real6 x;
  for (int k = 0; k < 256; ++k) {
    const long double result = EvaluateAt(evaluator, MakeFormulaText(view.FormelText()), x);
    const std::uint8_t sample = SampleByte(Real6::Narrow(result));
    tabelle[k] = sample;
    line += '$';
    line += kHexDigits[sample >> 4];
    line += kHexDigits[sample & 0x0F];
    line += ", ";
    if ((k + 1) % 16 == 0) {
      line.resize(line.size() - 2);
      file.Write(line);
      file.WriteLineEnd();
      file.Check();
      line = ".db ";
    }
    x = NextSamplePosition(x);
  }
  file.Close();
  file.Check();

  view.RedrawTable();
  view.ShowMessage("\"DDS-Tabelle.txt\" wurde erstellt.");
}

}  // namespace table
