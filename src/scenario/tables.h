// Whole query results compared with an expected table: the cells of a LIGNE value, the
// numeric tolerance, the streaming comparison with its memory caps, and the difference shown.
// Pure functions over their arguments: reading the scenario and fetching the rows are left to others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row of a table: its cells as texts, a NULL as an empty cell. A row holds at least one
// cell, as a query has at least one column.
using ligne_table = std::vector<std::string>;

// ---- Reading and writing a row ---------------------------------------------------------

// A LIGNE value read into cells, or why it cannot be.
struct lecture_ligne {
  bool lue = false;
  ligne_table cellules;  // lue: at least one cell
  std::string raison;    // not lue: why, in Windows-1252, naming the cell (from 1)
};

// Cells are separated by '|'; blanks (space, tab) around a cell are not part of it. A cell
// written between double quotes keeps its blanks and may hold '|'; a quote inside it is doubled
// (""). An empty value is one empty cell, and a '|' at the end adds an empty last cell.
// Refused: a quote left open, text after a closing quote, and a quote inside a cell that is not
// written between quotes (a typo more often than a wish: the reason says how to write it).
lecture_ligne lire_ligne_table(std::string_view valeur);

// The row written in the form lire_ligne_table reads back as the same cells: " | " between
// cells, a cell between quotes only when it must be (a blank at either end, a '|' or a '"'),
// no blank at the line's ends (an empty first or last cell leaves its '|' alone there), and
// a row of one empty cell as "" so that it stays visible. A row of no cell is written as one
// empty cell is.
std::string ecrire_ligne_table(const ligne_table& cellules);

// ---- Numeric tolerance -----------------------------------------------------------------

// A number in the only form that reads as one here: an optional sign, decimal digits, an
// optional '.' with more digits, at least one digit in all ("12", "-0.5", ".5", "5." and "+3"
// do; "1e3", "3,5", " 5", "0x1F", "Inf" and "NaN" do not). It is the form SQLS renders numbers
// in on every engine, and the numeric format of one-value queries without its blanks.
bool lit_comme_nombre(std::string_view texte);

// A tolerance, kept as its exact decimal digits.
struct tolerance {
  std::string entiere;    // integer digits, no leading zero ("" for 0)
  std::string decimales;  // decimals, no trailing zero
};

struct lecture_tolerance {
  std::optional<tolerance> valeur;  // none: refused
  std::string raison;               // refused: why, in Windows-1252
};

// A TOLERANCE value: a number of the form above without a '-', blanks around it ignored.
// Refused, each with its own reason: an empty value, a negative number, a decimal comma, an
// exponent, and anything else that is not a number.
lecture_tolerance lire_tolerance(std::string_view valeur);

// Two values compared as the assertions compare them. Without a tolerance: the same bytes.
// With one: the same bytes, or two numbers (lit_comme_nombre) whose exact difference is at most
// the tolerance; "1.05" and "1.0" are equal under 0.05, "0.30" and "0.3" under 0, and
// "0.1 + 0.2" never meets a rounding error because nothing is converted to binary.
bool valeurs_egales(std::string_view attendue, std::string_view obtenue, const std::optional<tolerance>& tol);

// Rows of the same number of cells, each pair of cells equal as valeurs_egales says.
bool lignes_egales(const ligne_table& attendue, const ligne_table& obtenue, const std::optional<tolerance>& tol);

// ---- Streaming comparison --------------------------------------------------------------

// In order: row n of the result against row n of the table. Sans ordre: both sides sorted
// before they are compared, rows ordered by their cells compared as texts (bytes as unsigned
// characters, a row that is the start of another first); each row must be found as many times
// on both sides. With a tolerance, the sorted rows are paired in that text order.
enum class ordre_comparaison { ORDONNE, SANS_ORDRE };

// Rows obtained beyond the expected ones are counted, never held, up to this many; past it the
// comparison asks for no more rows and the count shows as "plus de".
inline constexpr std::int64_t PLAFOND_SURPLUS = 1000000;
// What the comparison holds of the result for a sorted comparison or for record mode: at most
// this many rows, and this many bytes (each cell's text and bookkeeping, see octets_ligne).
inline constexpr std::int64_t PLAFOND_LIGNES_TENUES = 100000;
inline constexpr std::int64_t PLAFOND_OCTETS_TENUS = std::int64_t{64} * 1024 * 1024;
// Differing rows shown after a KO verdict; the others are counted on one last line.
inline constexpr int PLAFOND_DIFFERENCES = 10;

struct plafonds_comparaison {
  std::int64_t surplus = PLAFOND_SURPLUS;
  std::int64_t lignes = PLAFOND_LIGNES_TENUES;
  std::int64_t octets = PLAFOND_OCTETS_TENUS;
};

// The bytes a held row is counted for: its cells' texts and the bookkeeping of each.
std::int64_t octets_ligne(const ligne_table& ligne);

// One difference to show: a changed row (in order), or a row of one side only.
enum class genre_difference { CHANGEE, EN_TROP, MANQUANTE };
struct difference_table {
  genre_difference genre = genre_difference::CHANGEE;
  std::int64_t ligne = 0;  // from 1: in order, the row's place; sans ordre, its place on its own side
  ligne_table attendue;    // CHANGEE, MANQUANTE
  ligne_table obtenue;     // CHANGEE, EN_TROP
  std::vector<std::size_t> cellules;  // CHANGEE with as many cells on both sides: those that differ, from 0
};

enum class issue_comparaison {
  EGALES,
  DIFFERENTES,
  // Sans ordre: more rows or bytes than the comparison may hold, and as many rows on both sides,
  // so that nothing tells whether the tables are equal. The assertion fails either way.
  TROP_DE_LIGNES,
};

// What a finished comparison found.
struct resultat_comparaison {
  issue_comparaison issue = issue_comparaison::EGALES;
  std::int64_t lignes_attendues = 0;
  std::int64_t lignes_obtenues = 0;  // exact unless compte_plafonne
  bool compte_plafonne = false;      // more than lignes_obtenues rows came (PLAFOND_SURPLUS reached)
  // The first PLAFOND_DIFFERENCES: in order, by row; sans ordre, in the sorted order, so that a
  // changed row shows as its missing and its surplus forms side by side.
  std::vector<difference_table> differences;
  std::int64_t differences_en_tout = 0;       // all of them (a lower bound when compte_plafonne)
  bool trop_pour_trier = false;  // sans ordre: the rows were too many to compare one by one
  plafonds_comparaison plafonds;  // the caps the comparison kept to
  // Record mode (garder_obtenues): the rows obtained, in the result's order, unless they passed
  // the caps (obtenues_completes false, and nothing kept).
  std::vector<ligne_table> obtenues;
  bool obtenues_completes = false;
};

// A comparison in progress: the expected table, then the result's rows one at a time. Holds the
// expected rows, and of the result: in order, only the rows it will show (at most
// PLAFOND_DIFFERENCES); sans ordre or for record mode, every row up to the caps, beyond which it
// lets them all go and counts only.
struct comparaison_table {
  std::vector<ligne_table> attendues;
  ordre_comparaison ordre = ordre_comparaison::ORDONNE;
  std::optional<tolerance> tol;
  plafonds_comparaison plafonds;
  bool garder_obtenues = false;

  resultat_comparaison resultat;
  std::vector<ligne_table> tenues;  // sans ordre, or for record mode: the rows obtained so far
  std::int64_t octets_tenus = 0;    // what `tenues` is counted for (octets_ligne)
  bool debordee = false;            // the caps were passed, or the count was: `tenues` let go
};

// Starts a comparison with the expected table. garder_obtenues: record mode, which needs the
// rows obtained to write them.
comparaison_table commencer_comparaison(std::vector<ligne_table> attendues, ordre_comparaison ordre,
                                        std::optional<tolerance> tol, bool garder_obtenues,
                                        plafonds_comparaison plafonds = {});

// One more row of the result. Returns false once the comparison needs no more rows: the row
// given is one past PLAFOND_SURPLUS rows beyond the expected ones (record mode then has no
// complete result either). The caller then stops fetching; rows given after that are ignored.
bool ajouter_ligne(comparaison_table& comparaison, ligne_table ligne);

// Ends the comparison once the result has no more rows (or the caller stopped fetching because
// ajouter_ligne returned false), and gives what it found. The comparison is left empty.
resultat_comparaison terminer_comparaison(comparaison_table& comparaison);

// The rows the comparison holds of the result right now (octets_tenus their bytes): never past the caps.
std::int64_t lignes_tenues(const comparaison_table& comparaison);

// ---- Display ---------------------------------------------------------------------------

// The two counts of the verdict line, for VERDICT_TEXTE's "theo %s, reel %s": "2 lignes",
// "1 ligne", "0 ligne", and past the cap "plus de 1000003 lignes".
std::string decompte_attendu(const resultat_comparaison& resultat);
std::string decompte_obtenu(const resultat_comparaison& resultat);

// The lines that follow a KO verdict (each without its line end; TABLE_DETAIL writes one): for
// each difference shown, the row or rows in LIGNE form with control characters made visible as
// verdict lines show them, a line of '^' under the cells of a changed row that differ, or the
// two column counts when they differ; then how many differences are not shown; and, when the
// rows were too many to sort, the line that says so. None for equal tables.
std::vector<std::string> lignes_difference(const resultat_comparaison& resultat);
