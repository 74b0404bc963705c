// The other definition of Reading: a different member where the first file
// has its int.
class Reading {
 public:
  virtual ~Reading() = default;
  virtual int Value() const { return static_cast<int>(value_); }

 private:
  double value_ = 2.0;
};

int SecondValue() {
  const Reading reading;
  return reading.Value();
}
