#pragma once
// Texts that describe an action's category under the current view norm
// (XEinw_View_Norm), for the editor's overview, its print and the
// combination lists. Code page 850.

#include <string>

// The description of category c with ψ type p; "????????" where the norm
// knows no such category or ψ type.
std::string Describe_XEinw_Category(int category, int psi_type);

// The name of a view norm ("DIN 1055-100 bzw. Eurocode" …), "?????" for others.
std::string XEinw_Norm_Name(int norm);

// Names of the 27 bridge-specific folder types, "" outside 0..26.
std::string XEinw_Bridge_Type_Name(int type);
