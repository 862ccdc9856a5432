// The two interpreters of a statement tree. Both take every guard, loop and element decision from
// the same walk, so registration and emission cannot drift apart: the registrar turns an equation
// into SetGroupLimits and one AddNonZero per variable, derivative or index term in prefix order; the
// emitter turns it into AddEquation and the prefix expression.
#include <memory>

#include "models/equations/interpret.h"
#include "models/equations/procedure_call.h"

namespace decl {

namespace {

// Runs f once for every combination of the loops' elements, outermost loop first.
template <class F>
void forEach(const std::vector<LoopSpec>& loops, size_t k, Context& c, F&& f) {
  if (k == loops.size()) {
    f();
    return;
  }
  SlotIterator it(c, loops[k]);
  while (it.Next()) forEach(loops, k + 1, c, f);
}

// Walks an expression in prefix order. Visitor: op(code), var(QZ_VarParam&), real(x), integer(x),
// iterator(QZ_SetIter&), text(s). Returns false as soon as a term's element is missing.
template <class V>
bool walk(const Node& n, Context& c, V& v) {
  switch (n.kind) {
    case Node::Kind::Op:
      v.op(n.code);
      for (const auto& operand : n.operands)
        if (!walk(*operand, c, v)) return false;
      return true;
    case Node::Kind::Var:
    case Node::Kind::Derivative: {
      QZ_VarParam* x = n.resolve(c);
      if (!x) return false;
      v.var(*x);
      return true;
    }
    case Node::Kind::Real:
      v.real(n.real);
      return true;
    case Node::Kind::Integer:
      v.integer(n.integer);
      return true;
    case Node::Kind::Iterator:
      v.iterator(c.iterator(n.slot));
      return true;
    case Node::Kind::Text:
      v.text(n.text.c_str());
      return true;
    case Node::Kind::List: {
      v.op(n.code);
      bool ok = true;
      forEach(n.loops, 0, c, [&] { ok = ok && walk(*n.operands.front(), c, v); });
      if (!ok) return false;
      v.op(EOP_END_LIST);
      return true;
    }
  }
  return true;
}

// A visitor that does nothing: walking with it finds out whether every element exists.
struct Probe {
  void op(EOp) {}
  void var(QZ_VarParam&) {}
  void real(double) {}
  void integer(int) {}
  void iterator(QZ_SetIter&) {}
  void text(const char*) {}
};

bool resolvable(const Node& n, Context& c) {
  Probe probe;
  return walk(n, c, probe);
}

// Registration: one nonzero per variable, derivative or index term.
struct NonZeros {
  QZ_ModelType& model;
  void op(EOp) {}
  void var(QZ_VarParam& x) { model.AddNonZero(x); }
  void real(double) {}
  void integer(int) {}
  void iterator(QZ_SetIter& it) { model.AddNonZero(it); }
  void text(const char*) {}
};

// Emission: every operator and term at the position of the open equation.
struct Terms {
  QZ_ModelExtensions& ext;
  Frame& frame;
  int pos;
  void op(EOp code) { ext.AddOp(code, pos); }
  void var(QZ_VarParam& x) { ext.AddTerm(x, *frame.p, *frame.q, pos); }
  void real(double x) { ext.AddTerm(x, pos); }
  void integer(int x) { ext.AddTerm(x, pos); }
  void iterator(QZ_SetIter& it) {
    if (auto* ints = dynamic_cast<QZ_IntegerSetIter*>(&it))
      ext.AddTerm(*ints, *frame.p, *frame.q, pos);
    else
      ext.AddTerm(static_cast<QZ_StringSetIter&>(it), *frame.p, *frame.q, pos);
  }
  void text(const char* s) { ext.AddTerm(s, pos); }
};

// The walk over statements shared by both interpreters; Actions says what an equation, a procedure
// and a conditional block do.
template <class Actions>
class Runner {
 public:
  Runner(Actions& actions, Context& c, Frame& f) : m_actions(actions), m_context(c), m_frame(f) {}

  void run(const Block& block) {
    for (const auto& s : block) run(*s);
  }

  void run(const Stmt& s) {
    switch (s.kind) {
      case Stmt::Kind::Equation:
        if (resolvable(*s.expr, m_context)) m_actions.equation(s, m_context, m_frame);
        break;
      case Stmt::Kind::Guard: {
        const int flag = s.test(m_context) ? 1 : 0;
        SlotIterator it(m_context, s.loop.slot, QZ_IntSetValue(1, flag));
        while (it.Next()) run(s.body);
        break;
      }
      case Stmt::Kind::If:
        for (const auto& [test, body] : s.branches) {
          if (!test.isSet() || test(m_context)) {
            run(body);
            break;
          }
        }
        break;
      case Stmt::Kind::Loop: {
        SlotIterator it(m_context, s.loop);
        while (it.Next()) run(s.body);
        break;
      }
      case Stmt::Kind::Block:
        run(s.body);
        break;
      case Stmt::Kind::Procedure:
        m_actions.procedure(*s.procedure, m_context, m_frame);
        break;
      case Stmt::Kind::Conditional:
        if (!resolvable(*s.expr, m_context)) break;
        ++m_depth;
        m_actions.conditional(s, *this);
        --m_depth;
        break;
      case Stmt::Kind::Raw:
        m_actions.raw(*s.raw, m_context, m_frame);
        break;
    }
  }

  Context& context() { return m_context; }
  Frame& frame() { return m_frame; }
  int depth() const { return m_depth; }

 private:
  Actions& m_actions;
  Context& m_context;
  Frame& m_frame;
  int m_depth = 0;
};

struct Registrar {
  QZ_ModelType& model;

  void equation(const Stmt& s, Context& c, Frame& f) {
    model.SetGroupLimits(f.groupBase + s.offset);
    ++f.count;
    NonZeros v{model};
    walk(*s.expr, c, v);
  }
  void procedure(const ProcedureSite& site, Context& c, Frame& f) { site.count(site, c, f); }
  void conditional(const Stmt& s, Runner<Registrar>& r) {
    const int saved = r.frame().count;
    r.run(s.body);
    model.AddConditional();
    r.frame().count = saved;
    r.run(s.second);
    model.AddConditional();
  }
  void raw(const RawStatement& s, Context& c, Frame& f) { s.registerEquations(c, f); }
};

struct Emitter {
  QZ_ModelType& model;
  QZ_ModelExtensions& ext;

  void equation(const Stmt& s, Context& c, Frame& f) {
    model.AddEquation(s.name.c_str(), f.count, f.groupBase + s.offset);
    Terms v{ext, f, f.count - 1};
    walk(*s.expr, c, v);
  }
  void procedure(const ProcedureSite& site, Context& c, Frame& f) { site.emit(site, c, f); }
  void conditional(const Stmt& s, Runner<Emitter>& r) {
    Frame& f = r.frame();
    const int start = f.count;
    r.run(s.body);
    model.AddConditional();
    ext.AddCondExpress(start, s.name.c_str(), r.depth());
    Terms v{ext, f, f.count - 1};
    walk(*s.expr, r.context(), v);
    ext.EndCondExpress(f.count - 1);
    f.count = start;
    r.run(s.second);
    model.AddConditional();
  }
  void raw(const RawStatement& s, Context& c, Frame& f) { s.emitEquations(c, f); }
};

Context contextFor(const Program& program, QZ_ModelType& model, void* self) {
  Context c;
  c.model = &model;
  c.self = self;
  c.iterators.assign(static_cast<size_t>(program.slots()), nullptr);
  return c;
}

}  // namespace

int registerStatements(const Program& program, QZ_ModelType& model, void* self, Frame frame) {
  Context c = contextFor(program, model, self);
  if (!frame.procedureModel) frame.procedureModel = &model;
  Registrar actions{model};
  Runner<Registrar> runner(actions, c, frame);
  runner.run(program.statements());
  return frame.count;
}

int emitStatements(const Program& program, QZ_ModelType& model, QZ_ModelExtensions& extensions, void* self,
                   Frame frame) {
  Context c = contextFor(program, model, self);
  Emitter actions{model, extensions};
  Runner<Emitter> runner(actions, c, frame);
  runner.run(program.statements());
  return frame.count;
}

bool elementsExist(const Expr& e, Context& c) { return resolvable(*e.node(), c); }

void forEachElement(const std::vector<LoopSpec>& loops, Context& c, const std::function<void()>& f) {
  forEach(loops, 0, c, f);
}

}  // namespace decl

namespace decl::detail {

bool argumentsExist(const ProcedureSite& site, Context& c) {
  for (const ProcArg& a : site.args) {
    if (a.kind == ProcArg::Kind::Variable && !a.variable(c)) return false;
    if (a.kind == ProcArg::Kind::Array) {
      bool ok = true;
      forEach(a.dims, 0, c, [&] { ok = ok && a.variable(c) != nullptr; });
      if (!ok) return false;
    }
  }
  return true;
}

}  // namespace decl::detail
