-- Half carcasses and stock movements.

-- One row per half. It is in the plant while NroRemito is NULL or empty.
CREATE TABLE X_KQ_TROPA_STOCK (
    id               int IDENTITY(1, 1) PRIMARY KEY,
    idTropa          int,
    idPlanilla       int,
    secuencia        int,
    lado             nvarchar(1),   -- D right, I left
    categoria        nvarchar(25),
    comprador        nvarchar(15),
    kg               decimal(18, 4),
    fecha            datetime,
    NroRemito        nvarchar(30),  -- never padded: its length tells a delivery note from a production order
    TC               nvarchar(4),
    KgCuarteoIngreso decimal(18, 4),
    CONGELADO        bit DEFAULT 0,
    vendedor         nvarchar(15),
    Anio             int,
    zona             nvarchar(30)
);
CREATE INDEX IX_TROPA_STOCK_Tropa ON X_KQ_TROPA_STOCK (idTropa, idPlanilla);
CREATE INDEX IX_TROPA_STOCK_Planilla ON X_KQ_TROPA_STOCK (idPlanilla);
CREATE INDEX IX_TROPA_STOCK_Fecha ON X_KQ_TROPA_STOCK (fecha);
CREATE INDEX IX_TROPA_STOCK_Remito ON X_KQ_TROPA_STOCK (NroRemito);

-- Stock movements. This program writes only entries (TC 'IR'): a lot's hides and its weighed halves.
CREATE TABLE X_KQ_STOCK (
    TC            nvarchar(4) NOT NULL,
    IDCOMPROBANTE nvarchar(30) NOT NULL,
    IDCOMPLEMENTO int NOT NULL DEFAULT 0,
    SECUENCIA     int NOT NULL DEFAULT 1,
    IDARTICULO    nvarchar(25) NOT NULL DEFAULT '',
    FECHA         datetime,
    DESCRIPCION   nvarchar(150),
    IDUNIDAD      nvarchar(4),
    CANTIDADUD    decimal(18, 4),
    CANTIDAD      decimal(18, 4),
    CANT_KG       decimal(18, 4),
    CANT_BL       decimal(18, 4),
    IDDEPOSITO    nvarchar(4),
    IDMOTIVOSTOCK nvarchar(4),
    UNEGOCIO      nvarchar(4),
    CONTROLADOPOR nvarchar(50),  -- the lot; for halves, "lot-sheet"
    PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO)
);
CREATE INDEX IX_STOCK_Tropa ON X_KQ_STOCK (CONTROLADOPOR);
GO

-- Both views give exactly one row per half, whatever is missing or repeated in the other tables. A half belongs to
-- the first lot of its number on its sheet. The stock sheets filter by year, so Anio is never left empty.
CREATE VIEW VT_TROPA_STOCK AS
SELECT s.id, s.idPlanilla AS IdPlanilla, s.idTropa AS IdTropa,
       ISNULL(s.Anio, ISNULL(t.Anio, YEAR(s.fecha))) AS Anio,
       s.comprador AS Comprador, c.nombre AS Nombre,
       s.categoria AS Categoria, a.Descripcion, a.idRubro AS Especie,
       s.secuencia AS Garron, s.lado AS Lado, s.kg AS Kg,
       CAST(s.fecha AS date) AS Fecha,
       s.NroRemito, s.zona AS Zona, s.CONGELADO AS Congelado,
       ISNULL(s.vendedor, t.Vendedor) AS Vendedor
FROM X_KQ_TROPA_STOCK s
LEFT JOIN X_KS_COMPRADORES c ON LTRIM(c.codigo) = LTRIM(s.comprador)
LEFT JOIN X_KR_ARTICULOS a ON LTRIM(a.IdArticulo) = LTRIM(s.categoria)
LEFT JOIN X_KQ_TROPA t ON t.ID = (SELECT MIN(l.ID) FROM X_KQ_TROPA l
                                  WHERE l.IdTropa = s.idTropa AND l.IdPlanillaMatanza = s.idPlanilla)
GO

-- Each half with the delivery note that took it: fecha and Nombre are the note's date and customer.
CREATE VIEW VT_TROPA_STOCK_COMPLETO AS
SELECT s.id, s.idPlanilla AS IDPLANILLA, s.idTropa AS IDTROPA,
       ISNULL(s.Anio, ISNULL(t.Anio, YEAR(s.fecha))) AS ANIO,
       CONVERT(nvarchar, s.secuencia) + s.lado AS mres, s.kg,
       s.categoria AS Categoria, a.Descripcion,
       s.comprador AS Comprador, c.onca AS ONCA,
       ISNULL(s.vendedor, t.Vendedor) AS Vendedor,
       s.NroRemito, r.FECHA AS fecha, r.CUENTA, r.Nombre, r.transporte_nombre, r.factura, r.fecha_fac
FROM X_KQ_TROPA_STOCK s
LEFT JOIN X_KS_COMPRADORES c ON LTRIM(c.codigo) = LTRIM(s.comprador)
LEFT JOIN X_KR_ARTICULOS a ON LTRIM(a.IdArticulo) = LTRIM(s.categoria)
LEFT JOIN X_KQ_TROPA t ON t.ID = (SELECT MIN(l.ID) FROM X_KQ_TROPA l
                                  WHERE l.IdTropa = s.idTropa AND l.IdPlanillaMatanza = s.idPlanilla)
LEFT JOIN X_KQ_CPTE r ON r.TC = 'RM' AND r.IDCOMPROBANTE = s.NroRemito
                     AND r.IDCOMPLEMENTO = (SELECT MIN(n.IDCOMPLEMENTO) FROM X_KQ_CPTE n
                                            WHERE n.TC = 'RM' AND n.IDCOMPROBANTE = s.NroRemito)
