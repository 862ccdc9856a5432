// Whether the models of a run define what they are given to define: every element of such a variable
// (a model's own, or the one its external reaches) that some stated equation of the run names is named
// by a stated instance of one of the equations that define it. An element nothing names needs no
// definition.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/arrays.h"
#include "host/equations.h"
#include "host/paths.h"
#include "host/references.h"
#include "host/text.h"

namespace testsupport {

struct Defines {
  std::string variable;   // a property of the model, own or external
  std::string lastIndex;  // only the elements whose last index is this; "" every element
  std::vector<std::string> equations;
};

// The variables that the equations of these models name.
inline std::set<const QZ_VarParam*> namedVariables(const std::vector<const QZ_ModelType*>& models) {
  std::set<const QZ_VarParam*> out;
  for (const QZ_ModelType* m : models)
    for (const tekmo::StatedEquation& eq : const_cast<QZ_ModelType*>(m)->Equations().equations())
      for (const tekmo::PrefixNode& n : eq.nodes)
        if (n.kind == tekmo::PrefixNode::Kind::Variable && n.var) out.insert(n.var);
  return out;
}

// A model of the run and the rows of its type.
struct ModelRows {
  QZ_ModelType* model;
  const std::vector<Defines>* rows;
};

// The elements of the rows' variables that the run names and no defining equation of the run does, as
// paths from root; a row whose property its model lacks gives "no property NAME". A variable that
// several models reach (the reaction model's RATE, one element from each rate model) is defined by the
// defining equations of them all. A procedure call's equations count under the call's name.
inline std::vector<std::string> undefinedElements(const std::vector<ModelRows>& models,
                                                  const std::set<const QZ_VarParam*>& named,
                                                  const QZ_Container* root) {
  std::vector<std::string> out;
  using Key = std::pair<QZ_Containable*, std::string>;  // the variable and the last index of its rows
  std::vector<Key> keys;
  std::map<Key, std::set<const QZ_VarParam*>> defined;
  for (const ModelRows& m : models)
    for (const Defines& row : *m.rows) {
      QZ_Containable* property = m.model->FindRegistered(row.variable.c_str());
      if (auto* external = dynamic_cast<QZ_ExternalBase*>(property)) property = external->ExternalLink();
      if (!property) {
        out.push_back("no property " + row.variable);
        continue;
      }
      const Key key{property, row.lastIndex};
      if (!defined.count(key)) keys.push_back(key);
      std::set<const QZ_VarParam*>& by = defined[key];
      const std::set<std::string> equations(row.equations.begin(), row.equations.end());
      for (const tekmo::StatedEquation& eq : m.model->Equations().equations())
        if (equations.count(eq.name.substr(0, eq.name.find('['))))
          for (const tekmo::PrefixNode& n : eq.nodes)
            if (n.kind == tekmo::PrefixNode::Kind::Variable) by.insert(n.var);
    }
  for (const Key& key : keys) {
    const auto& [property, lastIndex] = key;
    std::vector<const QZ_VarParam*> elements;
    if (const QZ_Matrix* array = property->AsMatrix()) {
      for (const QZ_Matrix::Entry* entry : array->Entries())
        if (lastIndex.empty() ||
            (!entry->index.empty() && tekmo::equalFolded(entry->index.back(), lastIndex)))
          elements.push_back(dynamic_cast<const QZ_VarParam*>(entry->element));
    } else {
      elements.push_back(dynamic_cast<const QZ_VarParam*>(property));
    }
    for (const QZ_VarParam* e : elements)
      if (e && named.count(e) && !defined[key].count(e)) out.push_back(tekmo::pathOf(*e, root));
  }
  return out;
}

}  // namespace testsupport
