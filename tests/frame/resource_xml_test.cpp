// The XML resources byte for byte: declaration, element and attribute order, indentation, CR LF ends.
#include <gtest/gtest.h>

#include <string>

#include "tests/frame/resource_fixture.h"

namespace {

using resource_test::resourceBytes;

// The whole resource is compared as one string, so an extra space, a swapped attribute or a bare
// LF fails the test just as a wrong value does. Each source literal here is one line of the
// resource and carries its own CR LF, the closing tag included.
TEST(ResourceXml, IndexListsTheModelTypesResources) {
  EXPECT_EQ(resourceBytes("CONTENT", "XML"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<TEKMOExpDLLRscContent>\r\n"
            "  <Model Name=\"VORTA3\">\r\n"
            "    <Entry Name=\"FDM\" ResSection=\"FDM\" ResID=\"VORTA3\"/>\r\n"
            "    <Entry Name=\"STYLESHEET\" ResSection=\"STYLESHEET\" ResID=\"VORTA3\"/>\r\n"
            "    <Entry Name=\"CUSTOMFORM\" ResSection=\"CUSTOMFORM\" ResID=\"VORTA3\"/>\r\n"
            "  </Model>\r\n"
            "</TEKMOExpDLLRscContent>\r\n");
}

// Unlike the index, this resource has no encoding attribute in its declaration. The root tag is
// written as three adjacent literals that join into one line, so CR LF stands at the end of the
// third alone.
TEST(ResourceXml, CustomFormsNameTwoInputForms) {
  EXPECT_EQ(resourceBytes("CUSTOMFORM", "VORTA3"),
            "<?xml version=\"1.0\"?>\r\n"
            "<CustomForms xmlns=\"urn:tekmocustomforms\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:schemaLocation=\"urn:tekmocustomforms csforms.xsd\">\r\n"
            "  <FormFolder DisplayName=\"Forms\" DefaultFormGroupId=\"Form1\">\r\n"
            "    <FormGroup Id=\"Form1\" DisplayName=\"Configure\">\r\n"
            "      <Form Tabbed=\"false\" Type=\"Input\">\r\n"
            "        <Progid>Pelorix38_0.VORTA3Conf</Progid>\r\n"
            "        <Clsid>{5E308995-A746-4307-A67D-7F2BB0167290}</Clsid>\r\n"
            "      </Form>\r\n"
            "    </FormGroup>\r\n"
            "    <FormGroup Id=\"Form2\" DisplayName=\"ResultsReliefSummary\">\r\n"
            "      <Form Tabbed=\"false\" Type=\"Input\">\r\n"
            "        <Progid>Pelorix38_0.VortaRes</Progid>\r\n"
            "        <Clsid>{279DCE59-512C-449A-9870-52F89445C58C}</Clsid>\r\n"
            "      </Form>\r\n"
            "    </FormGroup>\r\n"
            "  </FormFolder>\r\n"
            "</CustomForms>\r\n");
}

// Position matters: Sheet::query picks an entry by its place, counted from 1. Adjacent literals
// join, so the commas alone separate the eleven queries. A lost comma would merge two of them,
// shift the rest and leave query 11 pointing past the end of the array.
const char* const kQueries[] = {
    "( NAME = ComponentList  OR NAME = ValidPhases  OR NAME = ReactPhase  OR NAME = DoFlash  OR NAME = "
    "WallWetHtc  OR NAME = EqHeatOpt  OR NAME = EnvHtTrans  OR NAME = HeatOpt  OR NAME = CoolOpt  OR NAME = "
    "Qr  "
    "OR NAME = QCoolr  OR NAME = p_dropr  OR NAME = A_int)",
    "( NAME = T  OR NAME = P  OR NAME = level  OR NAME = level2  OR NAME = Q  OR NAME = QCum  OR NAME = "
    "QCool  "
    "OR NAME = QCoolCum  OR NAME = T_med_out  OR NAME = TRate(*)  OR NAME = vf  OR NAME = beta  OR NAME = "
    "conc_mol(*)  OR NAME = y(*)  OR NAME = x(*)  OR NAME = x1(*)  OR NAME = x2(*))",
    "( NAME = Fml_outr  OR NAME = Fv_outr  OR NAME = Qr  OR NAME = FireActive  OR NAME = P_dropR  OR NAME = "
    "Fl_med  OR NAME = T_med  OR NAME = Tmed_in  OR NAME = UA  OR NAME = Mass_med  OR NAME = QCoolr  OR NAME "
    "= "
    "FmCool  OR NAME = TCool  OR NAME = TCool_in  OR NAME = UACool)",
    "( NAME = G_out_v  OR NAME = P  OR NAME = V_vessel  OR NAME = V_swell  OR NAME = Vl  OR NAME = vf_dis)",
    "( NAME = P  OR NAME = T  OR NAME = E  OR NAME = level  OR NAME = M  OR NAME = Mm  OR NAME = Ml  OR NAME "
    "= "
    "Mass_l  OR NAME = Mv  OR NAME = Mass_v  OR NAME = Mc(*)~1  OR NAME = Mmc(*)~1  OR NAME = Vl  OR NAME = "
    "Vv  "
    "OR NAME = z(*)~1  OR NAME = zm(*)~1  OR NAME = x(*)~1  OR NAME = xm(*)~1  OR NAME = y(*)~1  OR NAME = "
    "ym(*)~1)",
    "( NAME = dpn  OR NAME = dpw  OR NAME = pdi  OR NAME = Rate_pol_out  OR NAME = Rate_cat_out)",
    "( NAME = W(*))",
    "( NAME = Wc_inst(*))",
    "( NAME = PolMethod  OR NAME = NRP  OR NAME = reactions(*)  OR NAME = PolKinetics  OR NAME = OpenFR  OR "
    "NAME = OpenZN  OR NAME = PolRxnPhase  OR NAME = Polymer_in_product  OR NAME = ValidPolLiq  OR NAME = "
    "ValidCatLiq  OR NAME = Polymer_in_feed(*)  OR NAME = Catalyst_in_feed(*))",
    ("( NAME = Qtotal  OR NAME = QFire  OR NAME = T  OR NAME = P  OR NAME = fireloads(1).AFire  OR NAME = "
     "fireloads(1).firelevel)"),
    "( NAME = *)",
};

// One row holds what differs between sheets. The two flags are of different kinds: `variable`
// selects between fixed texts and numbers, while `isDefault` is text because it is copied into the
// Default attribute as it stands.
struct Sheet {
  bool variable;  // variable sheet (mode 8, 27 columns) or parameter sheet (mode 10, 7 columns)
  const char* isDefault;
  const char* view;
  const char* name;
  int query;  // 1-based
};

// The order of the rows is part of the expected result, since a sheet's Id comes from its place.
// The third row becomes SHEET_3, a variable sheet named Results with 27 columns and the query
// kQueries[1]. Rows that share a name also share their query.
const Sheet kSheets[] = {
    {true, "true", "Input", "InputTable", 1},       {false, "true", "Input", "InputTable", 1},
    {true, "true", "Result", "Results", 2},         {true, "false", "Input", "Manipulate", 3},
    {false, "false", "Input", "Manipulate", 3},     {true, "false", "Result", "ResultsRelief", 4},
    {true, "false", "Input", "Holdups", 5},         {false, "false", "Input", "Holdups", 5},
    {true, "false", "Result", "PolymerResults", 6}, {true, "false", "Input", "MWD_Intialize", 7},
    {false, "false", "Input", "MWD_Intialize", 7},  {true, "false", "Input", "MWD_inst", 8},
    {false, "false", "Input", "MWD_inst", 8},       {true, "false", "Input", "PolymerInputs", 9},
    {false, "false", "Input", "PolymerInputs", 9},  {true, "false", "Result", "FireResults", 10},
    {true, "false", "All", "AllVariables", 11},     {false, "true", "All", "AllParameters", 11},
};

TEST(ResourceXml, StylesheetsHoldEighteenSheetsWithTheirQueries) {
  std::string expected =
      "<?xml version=\"1.0\"?>\r\n"
      "<Stylesheets xmlns=\"urn:tekmosheets\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"urn:tekmosheets ssheet.xsd\">\r\n";
  int id = 0;
  for (const Sheet& s : kSheets) {
    // The mode is used twice in a sheet, as the prefix of the keys and as the value of
    // DefaultMode, so both come from this one string.
    const std::string mode = s.variable ? "8" : "10";
    // The counter is raised before use, so the first sheet is SHEET_1. The parentheses around each
    // choice are needed because + binds tighter than ?:.
    expected += "  <Stylesheet Id=\"SHEET_" + std::to_string(++id) + "\" Mode=\"" +
                (s.variable ? "EOG_VARIABLE_TEKMO" : "EOG_PARAM_TEKMO") + "\" Type=\"" +
                (s.variable ? "VARIABLE" : "PARAMETER") + "\" Default=\"" + s.isDefault + "\" View=\"" +
                s.view + "\" Name=\"" + s.name + "\" Crc32=\"0\" Autosave=\"true\">\r\n";
    // Defined inside the loop because it captures this sheet's mode. For a variable sheet the key
    // ColCount becomes Mode-8\ColCount, with a single backslash. Values go in without XML
    // escaping, which works because none of the queries holds an ampersand or an angle bracket.
    auto entry = [&](const std::string& key, const std::string& value) {
      expected += "    <Entry>\r\n      <Key>Mode-" + mode + "\\" + key + "</Key>\r\n      <Value>" + value +
                  "</Value>\r\n    </Entry>\r\n";
    };
    entry("ColCount", s.variable ? "27" : "7");
    entry("DefaultMode", mode);
    // Query numbers start at 1 and the array at 0, hence the subtraction: AllVariables with query
    // 11 takes the last entry, kQueries[10].
    entry("QueryString", kQueries[s.query - 1]);
    expected += "  </Stylesheet>\r\n";
  }
  expected += "</Stylesheets>\r\n";
  EXPECT_EQ(resourceBytes("STYLESHEET", "VORTA3"), expected);
}

}  // namespace
