# tz_bench(<file name without .cpp> DEPS <libraries>)
tz_bench(bench_model DEPS tz_model)
