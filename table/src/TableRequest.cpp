#include "table/TableRequest.h"

#include <span>

#include "table/Sampling.h"
#include "table/TableFile.h"
#include "table/TableText.h"

namespace table {

void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& file) {
  MathFuncEvaluator evaluator;
  RunTableRequest(view, tabelle, file, evaluator);
}

void RunTableRequest(RequestView& view, Table& tabelle, const std::filesystem::path& file,
                     Evaluator& evaluator, FileSystem& system) {
  view.BlankField();
  const FormulaText judged = MakeFormulaText(view.FormelText());
  evaluator.Definiere(judged.data());
  if (evaluator.Fehler()) {
    view.ShowMessage("Fehler: Formelsyntax überprüfen!");
    return;
  }

  TableFile table_file(file, system);
  table_file.Create();
  table_file.ThrowPendingError();
  table_file.Write(CommentLine(view.TitelText()));
  table_file.Write(kLineEnd);
  table_file.ThrowPendingError();

  Real6 x;
  for (std::size_t k = 0; k < tabelle.size(); ++k) {
    const long double result = EvaluateAt(evaluator, MakeFormulaText(view.FormelText()), x);
    tabelle[k] = SampleByte(Real6::Narrow(result));
    if ((k + 1) % 16 == 0) {
      table_file.Write(DataLine(std::span<const std::uint8_t, 16>(&tabelle[k - 15], 16)));
      table_file.Write(kLineEnd);
      table_file.ThrowPendingError();
    }
    x = NextSamplePosition(x);
  }
  table_file.Close();
  table_file.ThrowPendingError();

  view.RedrawTable();
  std::string message = "\"";
  message += file.filename().string();
  message += "\" wurde erstellt.";
  view.ShowMessage(message);
}

}  // namespace table
